#include "engine/content/JsonText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

namespace {

struct Position {
    std::size_t line = 1;
    std::size_t column = 1;
};

// Line and column of the byte at `offset` (both from 1), as an editor shows them.
Position PositionOf(std::string_view text, std::size_t offset) {
    Position p;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}

std::string Where(std::string_view text, std::size_t offset) {
    const Position p = PositionOf(text, offset);
    return "line " + std::to_string(p.line) + ", column " + std::to_string(p.column);
}

// The offset of the first bracket that opens level kMaxJsonDepth + 1, or npos. Checked
// before parsing so that no parser or builder ever recurses that deep.
std::size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// The library's message without its own prefix and place ("[json.exception.parse_error.101]
// parse error at line 1, column 5: "), and without the bytes it last read, which may be
// anything the file holds: what was wrong and what was expected instead.
std::string Readable(std::string message, const std::string& lastRead) {
    if (message.starts_with('[')) {
        if (auto pos = message.find("] "); pos != std::string::npos) message.erase(0, pos + 2);
    }
    if (message.starts_with("parse error")) {
        if (auto pos = message.find(": "); pos != std::string::npos) message.erase(0, pos + 2);
    }
    const std::string read = "; last read: '" + lastRead + "'";
    if (auto pos = message.find(read); pos != std::string::npos) message.erase(pos, read.size());
    // A word that is no value (`tru`, `nul`, an unquoted name) is all the library says of it.
    if (message.ends_with("while parsing value - invalid literal"))
        message += "; expected a value: an object, a list, a string, a number, true, false or null";
    return message;
}

// Builds the document as the library does, but keeps the place of an error instead of
// throwing the library's exception, which for a number out of range carries none.
class Builder {
  public:
    using Dom = nlohmann::detail::json_sax_dom_parser<Json>;

    explicit Builder(Json& result) : dom_(result, true) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        return dom_.number_float(v, s);
    }
    bool string(Json::string_t& v) { return dom_.string(v); }
    bool binary(Json::binary_t& v) { return dom_.binary(v); }
    bool start_object(std::size_t n) { return dom_.start_object(n); }
    bool key(Json::string_t& v) { return dom_.key(v); }
    bool end_object() { return dom_.end_object(); }
    bool start_array(std::size_t n) { return dom_.start_array(n); }
    bool end_array() { return dom_.end_array(); }
    bool parse_error(std::size_t position, const std::string& lastRead,
                     const nlohmann::detail::exception& e) {
        errorAt = position;
        problem = Readable(e.what(), lastRead);
        return false;
    }

    std::size_t errorAt = 0;
    std::string problem;

  private:
    Dom dom_;
};

}  // namespace

std::string ReadContentFile(const std::filesystem::path& path, const std::string& label,
                            std::size_t maxBytes) {
    // Non-blocking, so that a FIFO in the file's place cannot hang the game.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        throw ContentError(label, "file",
                           "cannot be opened (" + std::generic_category().message(err) + ")");
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw ContentError(label, "file", "cannot be read");
    if (S_ISDIR(info.st_mode)) throw ContentError(label, "file", "is a folder, not a file");
    if (!S_ISREG(info.st_mode)) throw ContentError(label, "file", "is not a regular file");
    const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        throw ContentError(label, "file", tooLarge);
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[16384];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            throw ContentError(label, "file",
                               "cannot be read (" + std::generic_category().message(err) + ")");
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (text.size() + static_cast<std::size_t>(n) > maxBytes)
            throw ContentError(label, "file", tooLarge);
        text.append(chunk, static_cast<std::size_t>(n));
    }
    return text;
}

Json ParseJsonText(std::string_view text, const std::string& label) {
    if (const std::size_t deep = TooDeepAt(text); deep != std::string_view::npos) {
        throw ContentError(label, Where(text, deep),
                           "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }
    Json result;
    Builder builder(result);
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
        // The library counts the byte it stopped at; point at it, not past it.
        const std::size_t at = builder.errorAt > 0 ? builder.errorAt - 1 : 0;
        throw ContentError(label, Where(text, at), builder.problem);
    }
    return result;
}

}  // namespace engine
