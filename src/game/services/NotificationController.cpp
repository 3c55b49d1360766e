/*
 * Ties one local notification to the game's focus. Start registers the channel, losing the focus
 * sends the reminder on it with a delay, and getting the focus back cancels it. Start and OnFocus
 * act only in the copy that holds the instance, so a second copy does not schedule a double.
 */
#include "game/services/NotificationController.h"

#include "engine/content/Registry.h"
#include "engine/platform/LocalNotifications.h"
#include "game/state/DataManager.h"

namespace game {

namespace {
// Registration and sending must name the same channel.
constexpr const char* kCanal = "channel_id";
// In seconds: 24 * 60 * 60.
constexpr std::int64_t kUnDia = 86400;
}  // namespace

void NotificationController::Register() {
    engine::Registry::Instance().Type<NotificationController>("NotificationController");
}

void NotificationController::Awake() {
    ClaimInstance();
}

void NotificationController::OnDestroy() {
    ReleaseInstance();
}

void NotificationController::Start() {
    if (Instance() != this) return;
    if (auto* notifications = world().services().Get<engine::LocalNotifications>())
        notifications->RegisterChannel(
            {kCanal, "Default Channel", "Generic notifications", /*importance high*/ 4});
}

void NotificationController::OnFocus(bool focused) {
    if (Instance() != this) return;
    if (focused) {
        // Cancelling at each return keeps reminders from piling up over several switches away.
        if (auto* notifications = world().services().Get<engine::LocalNotifications>())
            notifications->CancelAll();
        return;
    }
    // No reminder is scheduled before a player store exists.
    if (DataManager::Instance())
        SendLocalNotification("Become a Master", "Your career has not finished. Don't give up!",
                              kUnDia);
}

void NotificationController::SendLocalNotification(const std::string& title, const std::string& msg,
                                                   std::int64_t seconds) {
    auto* notifications = world().services().Get<engine::LocalNotifications>();
    if (!notifications) return;
    notifications->Send({title, msg, "small_icon", "large_icon", kCanal}, seconds);
}

}  // namespace game
