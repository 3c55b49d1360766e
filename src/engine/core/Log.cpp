#include "engine/core/Log.h"

#include <algorithm>
#include <iostream>
#include <system_error>

namespace engine {

Log& Log::Instance() {
    static Log log;
    return log;
}

void Log::Write(std::string_view line) {
    lines_.emplace_back(line);
    if (lines_.size() > kMaxKeptLines) lines_.pop_front();
    if (verbose_) std::cerr << line << '\n';
    if (file_.is_open()) {
        file_ << line << '\n';
        file_.flush();
        RotateIfNeeded();
    }
}

void Log::OpenFile(const std::filesystem::path& dir) {
    CloseFile();
    filePath_ = dir / "minigolf.log";
    RotateIfNeeded();
    file_.open(filePath_, std::ios::app);
}

void Log::CloseFile() {
    if (file_.is_open()) file_.close();
}

void Log::RotateIfNeeded() {
    std::error_code ec;
    auto size = std::filesystem::file_size(filePath_, ec);
    if (ec || size < kMaxFileBytes) return;
    bool wasOpen = file_.is_open();
    if (wasOpen) file_.close();
    std::filesystem::path old = filePath_;
    old += ".1";
    std::filesystem::rename(filePath_, old, ec);
    if (wasOpen) file_.open(filePath_, std::ios::app);
}

bool Log::Contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace engine
