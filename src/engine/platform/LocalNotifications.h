#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // none 0, low 2, default 3, high 4
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::string channel;
};

// The device's local notifications, as the game sees them.
class LocalNotifications {
  public:
    virtual ~LocalNotifications() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void Send(const LocalNotification& notification, std::int64_t secondsFromNow) = 0;
    // Every scheduled and shown notification of the game.
    virtual void CancelAll() = 0;
};

// The desktop has no notification centre that outlives the game, so what is pending is kept
// in a file of the data folder, {"channels": [...], "pending": [{..., "fireTime"}]}, replaced
// atomically on every change; each schedule and cancel is logged. A damaged file is read as
// nothing pending. It holds the notifications' own texts and times, nothing about the player.
// The file is never written larger than it is read: at most kMaxPending are kept (the latest
// scheduled), and older ones go while the whole would pass kMaxFileBytes.
class FileNotifications : public LocalNotifications {
  public:
    static constexpr const char* kFileName = "notifications.json";
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;
    // The game keeps one reminder at a time; far more than it ever schedules.
    static constexpr std::size_t kMaxPending = 16;

    struct Pending {
        LocalNotification notification;
        DateTime fireTime;
    };

    FileNotifications(std::filesystem::path file, std::function<DateTime()> now);

    void RegisterChannel(const NotificationChannel& channel) override;
    void Send(const LocalNotification& notification, std::int64_t secondsFromNow) override;
    void CancelAll() override;

    const std::vector<Pending>& pending() const { return pending_; }
    const std::vector<NotificationChannel>& channels() const { return channels_; }

  private:
    void Load();
    void Store();
    std::string FileText() const;

    std::filesystem::path file_;
    std::function<DateTime()> now_;
    std::vector<NotificationChannel> channels_;
    std::vector<Pending> pending_;
};

}  // namespace engine
