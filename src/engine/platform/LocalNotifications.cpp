/*
 * Keeps the pending notifications in memory and mirrors them to a JSON file. The constructor reads
 * the file once through Load; after that memory leads, and RegisterChannel, Send and CancelAll
 * each change it and then call Store, which rewrites the whole file from FileText. Only the
 * pending list is read back, so channels_ holds just what was registered in this run. pending_
 * stays in scheduling order, oldest first, and both limits rely on that when they drop from the
 * front.
 */
#include "engine/platform/LocalNotifications.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// A missing key or a value of another type reads as empty, so a damaged entry cannot make the JSON
// library throw.
std::string Field(const Json& o, const char* key) {
    const auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

FileNotifications::FileNotifications(std::filesystem::path file, std::function<DateTime()> now)
    : file_(std::move(file)), now_(std::move(now)) {
    Load();
}

void FileNotifications::Load() {
    RemoveStaleTemporaries(file_);
    FileReadError error;
    const auto bytes = ReadWholeFile(file_, kMaxFileBytes, &error);
    if (!bytes) {
        // A missing file is the normal first start and is not logged; any other read error is.
        if (error.kind != FileReadError::Kind::Missing)
            DebugLog("Notifications: " + file_.string() + ": " + error.message +
                     "; nothing pending");
        return;
    }
    // With exceptions off, a syntax error yields a discarded value, which is not an object and so
    // fails the check below.
    const Json root = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (!root.is_object() || !root.contains("pending") || !root["pending"].is_array()) {
        DebugLog("Notifications: " + file_.string() + " is damaged; nothing pending");
        return;
    }
    for (const Json& p : root["pending"]) {
        if (!p.is_object()) continue;
        const auto fire = ParseIsoDateTime(Field(p, "fireTime"));
        // An entry without a readable time is skipped alone; the others still load.
        if (!fire) continue;
        pending_.push_back({{Field(p, "title"), Field(p, "text"), Field(p, "smallIcon"),
                             Field(p, "largeIcon"), Field(p, "channel")},
                            *fire});
    }
    // With 20 entries in the file the first 4 go and 16 stay. Only memory changes here; the file
    // follows at the next Store.
    if (pending_.size() > kMaxPending) {
        const std::size_t dropped = pending_.size() - kMaxPending;
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(dropped));
        DebugLog("Notifications: " + std::to_string(dropped) + " of the oldest pending dropped (" +
                 std::to_string(kMaxPending) + " are kept)");
    }
}

std::string FileNotifications::FileText() const {
    Json channels = Json::array();
    for (const NotificationChannel& c : channels_)
        channels.push_back({{"id", c.id},
                            {"name", c.name},
                            {"description", c.description},
                            {"importance", c.importance}});
    Json pending = Json::array();
    for (const Pending& p : pending_)
        pending.push_back({{"title", p.notification.title},
                           {"text", p.notification.text},
                           {"smallIcon", p.notification.smallIcon},
                           {"largeIcon", p.notification.largeIcon},
                           {"channel", p.notification.channel},
                           {"fireTime", FormatIsoDateTime(p.fireTime)}});
    // Without the replace handler, dump throws on text that is not valid UTF-8.
    return Json{{"channels", channels}, {"pending", pending}}.dump(2, ' ', false,
                                                                   Json::error_handler_t::replace) +
           "\n";
}

void FileNotifications::Store() {
    // What the reader would refuse is never written: the oldest pending go first.
    std::string text = FileText();
    std::size_t dropped = 0;
    // The text is built again after each removal because entries differ in length. The loop ends
    // when it fits or nothing is pending.
    while (text.size() > kMaxFileBytes && !pending_.empty()) {
        pending_.erase(pending_.begin());
        ++dropped;
        text = FileText();
    }
    if (dropped > 0)
        DebugLog("Notifications: " + std::to_string(dropped) +
                 " of the oldest pending dropped to keep " + file_.string() + " under " +
                 std::to_string(kMaxFileBytes) + " bytes");
    // Reached only when the channels alone are too large, since pending_ is empty by then. The
    // file on disk stays as it was.
    if (text.size() > kMaxFileBytes) {
        DebugLog("Notifications: " + file_.string() + " not written: larger than " +
                 std::to_string(kMaxFileBytes) + " bytes");
        return;
    }
    std::string error;
    if (!WriteFileAtomically(
            file_, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, &error))
        DebugLog("Notifications: " + file_.string() + " not written: " + error);
}

// A known id is overwritten in place, so registering the same channel at every start adds no
// duplicates.
void FileNotifications::RegisterChannel(const NotificationChannel& channel) {
    for (NotificationChannel& c : channels_) {
        if (c.id == channel.id) {
            c = channel;
            Store();
            return;
        }
    }
    channels_.push_back(channel);
    Store();
}

void FileNotifications::Send(const LocalNotification& notification, std::int64_t secondsFromNow) {
    const DateTime fire = AddSeconds(now_(), secondsFromNow);
    pending_.push_back({notification, fire});
    // One removal is enough: Load and earlier calls leave at most kMaxPending, so the list is at
    // most one over.
    if (pending_.size() > kMaxPending) pending_.erase(pending_.begin());
    Store();
    DebugLog("Notification scheduled for " + FormatIsoDateTime(fire) + ": " + notification.title);
}

// Channels stay registered; the file is rewritten even when nothing was pending.
void FileNotifications::CancelAll() {
    const std::size_t count = pending_.size();
    pending_.clear();
    Store();
    DebugLog("Notifications cancelled: " + std::to_string(count));
}

}  // namespace engine
