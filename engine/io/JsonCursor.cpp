// JsonCursor.cpp -- strings and numbers, read exactly as the full parser reads them or not at all.
#include "engine/io/JsonCursor.hpp"

#include <array>
#include <cstring>

#include "engine/io/JsonDocument.hpp"

namespace engine {

namespace {

// Bytes a string holds as they are: printable ASCII but the quote and the backslash. The rest
// (escapes, control characters, UTF-8) take the slower way.
constexpr std::array<bool, 256> kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// Powers of ten a double holds exactly.
constexpr std::array<double, 23> kExactPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool JsonCursor::Literal(std::string_view word) {
    SkipSpace();
    if (static_cast<std::size_t>(_end - _p) < word.size() || std::memcmp(_p, word.data(), word.size()) != 0) return false;
    _p += word.size();
    return true;
}

bool JsonCursor::Key(std::string_view& key, std::string& scratch) {
    if (Peek() != '"') return false;
    const char* start = ++_p;
    while (_p != _end && kPlain[static_cast<unsigned char>(*_p)]) ++_p;
    if (_p != _end && *_p == '"') {
        key = std::string_view(start, static_cast<std::size_t>(_p - start));
        ++_p;
        return true;
    }
    _p = start - 1;
    scratch.clear();
    if (!String(scratch)) return false;
    key = scratch;
    return true;
}

bool JsonCursor::String(std::string& out) {
    if (Peek() != '"') return false;
    const char* start = ++_p;
    bool ascii = true;
    for (;;) {
        const char* run = _p;
        while (_p != _end && kPlain[static_cast<unsigned char>(*_p)]) ++_p;
        out.append(run, static_cast<std::size_t>(_p - run));
        if (_p == _end) return false;
        const auto c = static_cast<unsigned char>(*_p);
        if (c == '"') break;
        if (c < 0x20) return false;  // a control character must be escaped
        if (c >= 0x80) {
            ascii = false;
            out.push_back(*_p++);
            continue;
        }
        if (!Escape(out)) return false;
    }
    // Escapes are ASCII, so the raw text is well-formed UTF-8 exactly when the result is.
    if (!ascii && !JsonDocument::IsValidUtf8(std::string_view(start, static_cast<std::size_t>(_p - start)))) return false;
    ++_p;
    return true;
}

bool JsonCursor::Escape(std::string& out) {
    if (++_p == _end) return false;
    char c = 0;
    switch (*_p) {
        case '"': c = '"'; break;
        case '\\': c = '\\'; break;
        case '/': c = '/'; break;
        case 'b': c = '\b'; break;
        case 'f': c = '\f'; break;
        case 'n': c = '\n'; break;
        case 'r': c = '\r'; break;
        case 't': c = '\t'; break;
        default: return false;  // "\u" included: surrogate pairs are the full parser's to judge
    }
    out.push_back(c);
    ++_p;
    return true;
}

// Digits from `_p` into `mantissa` (up to 19 significant ones; `significant` counts them all).
void JsonCursor::Digits(std::uint64_t& mantissa, int& significant, int& count) {
    for (; _p != _end && IsDigit(*_p); ++_p, ++count) {
        if (mantissa == 0 && *_p == '0' && significant == 0) continue;
        if (++significant <= 19) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*_p - '0');
    }
}

bool JsonCursor::Number(NumberToken& out) {
    SkipSpace();
    if (_p == _end) return false;
    const bool negative = *_p == '-';
    if (negative) ++_p;
    if (_p == _end || !IsDigit(*_p)) return false;
    std::uint64_t mantissa = 0;
    int significant = 0, whole = 0, fraction = 0;
    if (*_p == '0') ++_p, whole = 1;  // no digit may follow a leading zero: the check below refuses it
    else Digits(mantissa, significant, whole);
    bool integer = true;
    if (_p != _end && *_p == '.') {
        ++_p;
        integer = false;
        Digits(mantissa, significant, fraction);
        if (fraction == 0) return false;
    }
    long exponent = 0;
    if (_p != _end && (*_p == 'e' || *_p == 'E')) {
        ++_p;
        integer = false;
        const bool down = _p != _end && *_p == '-';
        if (_p != _end && (*_p == '-' || *_p == '+')) ++_p;
        if (_p == _end || !IsDigit(*_p)) return false;
        for (; _p != _end && IsDigit(*_p); ++_p)
            if (exponent < 100000) exponent = exponent * 10 + (*_p - '0');
        if (down) exponent = -exponent;
    }
    if (_p != _end && !(*_p == ',' || *_p == ']' || *_p == '}' || *_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t'))
        return false;
    if (significant > 19) return false;
    if (integer) return Integer(negative, mantissa, out);
    return Float(negative, mantissa, exponent - fraction, out);
}

bool JsonCursor::Integer(bool negative, std::uint64_t magnitude, NumberToken& out) {
    if (!negative) {
        out.kind = NumberToken::Kind::Unsigned;
        out.unsignedValue = magnitude;
        return true;
    }
    constexpr std::uint64_t kLargestNegative = std::uint64_t{1} << 63;
    if (magnitude > kLargestNegative) return false;  // a float to the full parser
    out.kind = NumberToken::Kind::Signed;
    out.signedValue = magnitude == kLargestNegative ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
    return true;
}

// mantissa x 10^exponent. When both are exact doubles, one correctly rounded operation gives
// the nearest double, which is what the full parser's strtod gives; otherwise give up.
bool JsonCursor::Float(bool negative, std::uint64_t mantissa, long exponent, NumberToken& out) {
    constexpr std::uint64_t kExactMantissa = std::uint64_t{1} << 53;
    double value = 0.0;
    if (mantissa != 0) {
        if (mantissa > kExactMantissa || exponent < -22 || exponent > 22) return false;
        const double power = kExactPowers[static_cast<std::size_t>(exponent < 0 ? -exponent : exponent)];
        value = exponent < 0 ? static_cast<double>(mantissa) / power : static_cast<double>(mantissa) * power;
    }
    out.kind = NumberToken::Kind::Float;
    out.floatValue = negative ? -value : value;
    return true;
}

}  // namespace engine
