// JsonQuickReader.cpp -- one recursive descent over the text, building the document in place.
// Every "return false" means "not sure": the full parser then reads the text and says why.
#include "engine/io/JsonQuickReader.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/io/JsonDocument.hpp"

namespace engine {

namespace {

using Json = nlohmann::json;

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

class Reader {
public:
    Reader(std::string_view text, int maxDepth, bool refuseDuplicateKeys)
        : _p(text.data()), _end(text.data() + text.size()), _maxDepth(maxDepth), _refuseDuplicateKeys(refuseDuplicateKeys) {}

    bool Document(Json& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        return _p == _end;
    }

private:
    void SkipSpace() {
        while (_p != _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) ++_p;
    }

    // Steps over `c` after optional white space; false when something else comes.
    bool Expect(char c) {
        SkipSpace();
        if (_p == _end || *_p != c) return false;
        ++_p;
        return true;
    }

    bool Value(Json& out, int depth) {
        if (_p == _end) return false;
        switch (*_p) {
            case '{': return Object(out, depth);
            case '[': return Array(out, depth);
            case '"': {
                out = Json::value_t::string;
                return String(*out.get_ptr<Json::string_t*>());
            }
            case 't': return Literal("true", out, true);
            case 'f': return Literal("false", out, false);
            case 'n': return Literal("null", out, nullptr);
            default: return Number(out);
        }
    }

    template <class T>
    bool Literal(std::string_view word, Json& out, T value) {
        if (static_cast<std::size_t>(_end - _p) < word.size() || std::memcmp(_p, word.data(), word.size()) != 0) return false;
        _p += word.size();
        out = value;
        return true;
    }

    bool Open(int depth) const { return depth < _maxDepth && depth < JsonQuickReader::kMaxRecursion; }

    bool Object(Json& out, int depth) {
        if (!Open(depth)) return false;
        ++_p;
        out = Json::value_t::object;
        Json::object_t& members = *out.get_ptr<Json::object_t*>();
        SkipSpace();
        if (_p != _end && *_p == '}') return ++_p, true;
        std::string key;
        do {
            SkipSpace();
            if (_p == _end || *_p != '"') return false;
            std::string_view name;
            if (!Key(name, key) || !Expect(':')) return false;
            SkipSpace();
            auto at = members.lower_bound(name);
            if (at != members.end() && at->first == name) {
                // A repeated key keeps its last value, as the full parser does when allowed to.
                if (_refuseDuplicateKeys) return false;
            } else {
                at = members.emplace_hint(at, std::string(name), nullptr);
            }
            if (!Value(at->second, depth + 1)) return false;
        } while (Expect(','));
        return Expect('}');
    }

    bool Array(Json& out, int depth) {
        if (!Open(depth)) return false;
        ++_p;
        out = Json::value_t::array;
        Json::array_t& items = *out.get_ptr<Json::array_t*>();
        SkipSpace();
        if (_p != _end && *_p == ']') return ++_p, true;
        do {
            SkipSpace();
            items.emplace_back();
            if (!Value(items.back(), depth + 1)) return false;
        } while (Expect(','));
        return Expect(']');
    }

    // A key in place when it has no escapes (most do), else decoded into `scratch`.
    bool Key(std::string_view& name, std::string& scratch) {
        const char* start = ++_p;
        while (_p != _end && kPlain[static_cast<unsigned char>(*_p)]) ++_p;
        if (_p != _end && *_p == '"') {
            name = std::string_view(start, static_cast<std::size_t>(_p - start));
            ++_p;
            return true;
        }
        _p = start - 1;
        scratch.clear();
        if (!String(scratch)) return false;
        name = scratch;
        return true;
    }

    // `_p` on the opening quote; the text between the quotes, unescaped, into `out`.
    bool String(std::string& out) {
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

    bool Escape(std::string& out) {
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
    void Digits(std::uint64_t& mantissa, int& significant, int& count) {
        for (; _p != _end && IsDigit(*_p); ++_p, ++count) {
            if (mantissa == 0 && *_p == '0' && significant == 0) continue;
            if (++significant <= 19) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*_p - '0');
        }
    }

    bool Number(Json& out) {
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

    // As the full parser types them: unsigned without a sign, signed with one.
    static bool Integer(bool negative, std::uint64_t magnitude, Json& out) {
        if (!negative) {
            out = magnitude;
            return true;
        }
        constexpr std::uint64_t kLargestNegative = std::uint64_t{1} << 63;
        if (magnitude > kLargestNegative) return false;  // a float to the full parser
        out = magnitude == kLargestNegative ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
        return true;
    }

    // mantissa x 10^exponent. When both are exact doubles, one correctly rounded operation gives
    // the nearest double, which is what the full parser's strtod gives; otherwise give up.
    static bool Float(bool negative, std::uint64_t mantissa, long exponent, Json& out) {
        constexpr std::uint64_t kExactMantissa = std::uint64_t{1} << 53;
        double value = 0.0;
        if (mantissa != 0) {
            if (mantissa > kExactMantissa || exponent < -22 || exponent > 22) return false;
            const double power = kExactPowers[static_cast<std::size_t>(exponent < 0 ? -exponent : exponent)];
            value = exponent < 0 ? static_cast<double>(mantissa) / power : static_cast<double>(mantissa) * power;
        }
        out = negative ? -value : value;
        return true;
    }

    const char* _p;
    const char* _end;
    int _maxDepth;
    bool _refuseDuplicateKeys;
};

}  // namespace

bool JsonQuickReader::Read(std::string_view text, int maxDepth, bool refuseDuplicateKeys, Json& out) {
    return Reader(text, maxDepth, refuseDuplicateKeys).Document(out);
}

}  // namespace engine
