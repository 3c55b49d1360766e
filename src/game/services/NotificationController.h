#pragma once

#include <cstdint>
#include <string>

#include "engine/core/SingleInstance.h"

namespace game {

// The reminder, once for the whole run: whenever the game loses the focus a notification is
// scheduled for a day later, and coming back cancels it.
class NotificationController : public engine::SingleInstance<NotificationController> {
  public:
    static void Register();

    void SendLocalNotification(const std::string& title, const std::string& msg,
                               std::int64_t seconds);

    void Awake() override;
    void Start() override;
    void OnFocus(bool focused) override;
    void OnDestroy() override;
};

}  // namespace game
