#include "HalString.h"

#include "HalTexts.h"
#include "HalUnicode.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <type_traits>

namespace {

// Widths and precisions beyond this are cut to it, so a hostile format cannot ask for gigabytes.
constexpr int kMaxField = 100000;

enum class Length { None, Char, Short, Long, LongLong, IntMax, Size, PtrDiff, LongDouble };

struct Conversion {
    std::string flags;
    int width = -1;
    int precision = -1;
    Length length = Length::None;
    bool narrowText = false; // h (or the upper-case conversions S, C): narrow text
    wchar_t letter = 0;
};

class Formatter {
public:
    Formatter(const wchar_t* format, va_list args) : m_p(format) { va_copy(m_args, args); }
    ~Formatter() { va_end(m_args); }
    Formatter(const Formatter&) = delete;
    Formatter& operator=(const Formatter&) = delete;

    std::wstring run() {
        while (*m_p) {
            if (*m_p != L'%') {
                m_out.push_back(*m_p++);
                continue;
            }
            const wchar_t* start = m_p++;
            Conversion conv;
            if (!parse(conv) || !convert(conv)) {
                // An unknown or unfinished conversion is copied as it stands.
                m_out.append(start, m_p);
            }
        }
        return m_out;
    }

private:
    int digits() {
        long value = 0;
        while (*m_p >= L'0' && *m_p <= L'9') {
            value = std::min<long>(value * 10 + (*m_p++ - L'0'), kMaxField);
        }
        return static_cast<int>(value);
    }

    bool parse(Conversion& conv) {
        while (*m_p && std::wcschr(L"-+ #0'", *m_p)) {
            conv.flags.push_back(static_cast<char>(*m_p++));
        }
        if (*m_p == L'*') {
            ++m_p;
            int w = va_arg(m_args, int);
            if (w < 0) {
                conv.flags.push_back('-');
                w = w == INT_MIN ? kMaxField : -w;
            }
            conv.width = std::min(w, kMaxField);
        } else if (*m_p >= L'0' && *m_p <= L'9') {
            conv.width = digits();
        }
        if (*m_p == L'.') {
            ++m_p;
            if (*m_p == L'*') {
                ++m_p;
                const int p = va_arg(m_args, int);
                conv.precision = p < 0 ? -1 : std::min(p, kMaxField);
            } else {
                conv.precision = digits();
            }
        }
        parseLength(conv);
        if (!*m_p) {
            return false;
        }
        conv.letter = *m_p++;
        return true;
    }

    void parseLength(Conversion& conv) {
        // Most conversions have no length: nothing to look up unless a code can start here.
        if (*m_p == L'\0' || !std::wcschr(L"hlqLjztI", *m_p)) {
            return;
        }
        struct Code {
            const wchar_t* text;
            Length length;
        };
        static const Code codes[] = {
            {L"hh", Length::Char},      {L"h", Length::Short},    {L"ll", Length::LongLong},
            {L"l", Length::Long},       {L"q", Length::LongLong}, {L"L", Length::LongDouble},
            {L"j", Length::IntMax},     {L"z", Length::Size},     {L"t", Length::PtrDiff},
            {L"I64", Length::LongLong}, {L"I32", Length::None},   {L"I", Length::Size}};
        for (const Code& c : codes) {
            const std::size_t n = std::wcslen(c.text);
            if (std::wcsncmp(m_p, c.text, n) == 0) {
                m_p += n;
                conv.length = c.length;
                conv.narrowText = c.length == Length::Short || c.length == Length::Char;
                return;
            }
        }
    }

    bool convert(const Conversion& conv) {
        switch (conv.letter) {
            case L'%':
                m_out.push_back(L'%');
                return true;
            case L'd':
            case L'i':
                return number(conv, signedArg(conv.length));
            case L'u':
            case L'o':
            case L'x':
            case L'X':
                return number(conv, unsignedArg(conv.length));
            case L'f':
            case L'F':
            case L'e':
            case L'E':
            case L'g':
            case L'G':
            case L'a':
            case L'A':
                if (conv.length == Length::LongDouble) {
                    return number(conv, va_arg(m_args, long double), "L");
                }
                return number(conv, va_arg(m_args, double), "");
            case L'p':
                return number(conv, va_arg(m_args, void*), "");
            case L'c':
            case L'C':
                return character(conv, conv.narrowText || conv.letter == L'C');
            case L's':
            case L'S':
                return text(conv, conv.narrowText || conv.letter == L'S');
            case L'n':
                (void)va_arg(m_args, void*); // never written: a format must not write to memory
                return true;
            default:
                return false;
        }
    }

    std::intmax_t signedArg(Length length) {
        switch (length) {
            case Length::Char:
                return static_cast<signed char>(va_arg(m_args, int));
            case Length::Short:
                return static_cast<short>(va_arg(m_args, int));
            case Length::Long:
                return va_arg(m_args, long);
            case Length::LongLong:
            case Length::LongDouble:
                return va_arg(m_args, long long);
            case Length::IntMax:
                return va_arg(m_args, std::intmax_t);
            case Length::Size:
                return va_arg(m_args, std::make_signed_t<std::size_t>);
            case Length::PtrDiff:
                return va_arg(m_args, std::ptrdiff_t);
            case Length::None:
                break;
        }
        return va_arg(m_args, int);
    }

    std::uintmax_t unsignedArg(Length length) {
        switch (length) {
            case Length::Char:
                return static_cast<unsigned char>(va_arg(m_args, unsigned int));
            case Length::Short:
                return static_cast<unsigned short>(va_arg(m_args, unsigned int));
            case Length::Long:
                return va_arg(m_args, unsigned long);
            case Length::LongLong:
            case Length::LongDouble:
                return va_arg(m_args, unsigned long long);
            case Length::IntMax:
                return va_arg(m_args, std::uintmax_t);
            case Length::Size:
                return va_arg(m_args, std::size_t);
            case Length::PtrDiff:
                return static_cast<std::uintmax_t>(va_arg(m_args, std::ptrdiff_t));
            case Length::None:
                break;
        }
        return va_arg(m_args, unsigned int);
    }

    // The C library formats numbers; their text is ASCII in the C locale.
    static std::string narrowFormat(const Conversion& conv, const char* length) {
        std::string f = "%" + conv.flags;
        if (conv.width >= 0) {
            f += std::to_string(conv.width);
        }
        if (conv.precision >= 0) {
            f += "." + std::to_string(conv.precision);
        }
        return f + length + static_cast<char>(conv.letter);
    }

    template <typename T> bool number(const Conversion& conv, T value, const char* length) {
        const std::string f = narrowFormat(conv, length);
        const int n = std::snprintf(nullptr, 0, f.c_str(), value);
        if (n < 0) {
            return false;
        }
        std::string digits(static_cast<std::size_t>(n) + 1, '\0');
        std::snprintf(&digits[0], digits.size(), f.c_str(), value);
        digits.resize(static_cast<std::size_t>(n));
        m_out.append(digits.begin(), digits.end());
        return true;
    }
    bool number(const Conversion& conv, std::intmax_t value) { return number(conv, value, "j"); }
    bool number(const Conversion& conv, std::uintmax_t value) { return number(conv, value, "j"); }

    void padded(const Conversion& conv, const std::wstring& body) {
        const std::size_t width = conv.width > 0 ? static_cast<std::size_t>(conv.width) : 0;
        const std::size_t fill = width > body.size() ? width - body.size() : 0;
        const bool left = conv.flags.find('-') != std::string::npos;
        if (!left) {
            m_out.append(fill, L' ');
        }
        m_out += body;
        if (left) {
            m_out.append(fill, L' ');
        }
    }

    bool character(const Conversion& conv, bool narrow) {
        wchar_t c;
        if (narrow) {
            c = static_cast<wchar_t>(static_cast<unsigned char>(va_arg(m_args, int)));
        } else {
            c = static_cast<wchar_t>(va_arg(m_args, std::wint_t));
        }
        padded(conv, std::wstring(1, c));
        return true;
    }

    bool text(const Conversion& conv, bool narrow) {
        std::wstring body;
        if (narrow) {
            const char* s = va_arg(m_args, const char*);
            body = s ? PLT::WidenUtf8(s) : L"(null)";
        } else {
            const wchar_t* s = va_arg(m_args, const wchar_t*);
            body = s ? s : L"(null)";
        }
        if (conv.precision >= 0 && body.size() > static_cast<std::size_t>(conv.precision)) {
            body.resize(static_cast<std::size_t>(conv.precision));
        }
        padded(conv, body);
        return true;
    }

    const wchar_t* m_p;
    va_list m_args;
    std::wstring m_out;
};

} // namespace

StringC::StringC(const wchar_t* text) : m_text(text ? text : L"") {}

StringC::StringC(const std::wstring& text) : m_text(text) {}

StringC::StringC(int table, int number) : m_text(HAL_GetText(table, number).m_text) {}

StringC StringC::Format(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    StringC result = FormatV(format, args);
    va_end(args);
    return result;
}

StringC StringC::FormatV(const wchar_t* format, va_list args) {
    if (!format) {
        return StringC(L"(null)");
    }
    return StringC(Formatter(format, args).run());
}
