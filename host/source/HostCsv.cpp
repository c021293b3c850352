/*
 * Converts between CSV text and values, and replaces files in one step. Reading goes from a line
 * to its fields through splitCsvLine and from a field to a double through parseNumber; writing
 * goes the other way through numberText and csvField, whose quoting splitCsvLine undoes. Malformed
 * input comes back as an empty optional and a failed write as false, so callers add the file and
 * line to the message themselves.
 */
#include "HostCsv.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace HOST {
namespace {

// Only spaces and tabs count as blanks, so a CR or LF stays in the text; a text of blanks alone
// gives an empty string.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

} // namespace

std::optional<std::vector<std::string>> splitCsvLine(const std::string& line, std::string& error) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    // A pass takes one field and leaves i on the comma after it or at the end of the line.
    while (true) {
        std::string field;
        // Blanks before a quoted field are allowed; an unquoted field is taken trimmed.
        std::size_t start = i;
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) {
            ++start;
        }
        if (start < line.size() && line[start] == '"') {
            i = start + 1;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '"') {
                    // A doubled quote stands for one quote inside the field: "a""b" gives a"b. A
                    // single one ends the field.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                field += line[i++];
            }
            if (!closed) {
                error = "a quoted field is not closed";
                return std::nullopt;
            }
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
                ++i;
            }
            if (i < line.size() && line[i] != ',') {
                error = "text after a closing quote";
                return std::nullopt;
            }
        } else {
            // A quote further inside an unquoted field is an ordinary character, so 5"x stays as
            // it is.
            const std::size_t comma = line.find(',', i);
            field = trimmed(line.substr(i, comma == std::string::npos ? std::string::npos : comma - i));
            i = comma == std::string::npos ? line.size() : comma;
        }
        fields.push_back(field);
        // A comma at the very end still opens one more pass, so "a," gives two fields, the second
        // empty; an empty line gives one empty field.
        if (i >= line.size()) {
            return fields;
        }
        ++i; // the comma
    }
}

std::string csvField(const std::string& text) {
    // Outer blanks need quotes because splitCsvLine trims unquoted fields.
    const bool quote = text.find_first_of(",\"\r\n") != std::string::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' ' || text.front() == '\t' ||
                                          text.back() == '\t'));
    if (!quote) {
        return text;
    }
    std::string out = "\"";
    for (const char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + "\"";
}

std::optional<double> parseNumber(const std::string& text) {
    std::string number = trimmed(text);
    // std::from_chars refuses a leading '+', so one is dropped first; "++5" still starts with '+'
    // and is refused below.
    if (!number.empty() && number.front() == '+') {
        number.erase(0, 1);
    }
    if (number.empty() || number.front() == '+') {
        return std::nullopt;
    }
    double value = 0.0;
    const char* end = number.data() + number.size();
    const auto [stop, ec] = std::from_chars(number.data(), end, value, std::chars_format::general);
    // The number must fill the whole text ("12m" stops early), and std::from_chars reads "inf" and
    // "nan", which the last test turns away.
    if (ec != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string numberText(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

bool writeFileAtomically(const std::string& path, const std::string& text, std::string& error) {
    // mkstemp fills in the six X. The file lies in the target's own folder because rename cannot
    // cross file systems.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(&temporary[0]);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // The permissions a plainly created file would get, not mkstemp's owner-only ones.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    (void)::fchmod(fd, 0666 & ~mask);
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    const bool complete = written == text.size() && ::fsync(fd) == 0;
    // Kept now because close may change errno.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!complete || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = std::strerror(complete && closed ? errno : writeErrno);
        ::unlink(temporary.c_str());
        return false;
    }
    // The new name lasts a crash only once the folder is synced; the file is in place already either way.
    const std::size_t slash = path.rfind('/');
    // The slash is kept so that "/a.csv" gives "/" rather than an empty folder name.
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace HOST
