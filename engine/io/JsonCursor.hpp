// JsonCursor.hpp -- steps through plain JSON text token by token, for readers that try a quick
// pass before the full parser.
//
// Every step answers false when it is not sure the full parser would read the text the same
// way: on any error, and on rare forms left to that parser ("\u" escapes, integers of more
// than 19 digits, numbers whose nearest double needs more than one rounded operation). What
// it does read, it reads exactly as the full parser does, types of numbers included.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class JsonCursor {
public:
    explicit JsonCursor(std::string_view text) : _p(text.data()), _end(text.data() + text.size()) {}

    // A number, typed as the full parser types it: unsigned without a sign, signed with one,
    // a double when it has a fraction or an exponent.
    struct NumberToken {
        enum class Kind { Unsigned, Signed, Float } kind = Kind::Unsigned;
        std::uint64_t unsignedValue = 0;
        std::int64_t signedValue = 0;
        double floatValue = 0.0;
    };

    // The next character after white space, or '\0' at the end.
    char Peek() {
        SkipSpace();
        return _p == _end ? '\0' : *_p;
    }
    // Steps over `c` after white space; false when something else comes.
    bool Take(char c) {
        if (Peek() != c) return false;
        ++_p;
        return true;
    }
    // True when only white space is left.
    bool AtEnd() { return Peek() == '\0' && _p == _end; }

    // At a quote: the string's text. Key: the raw text when it has no escapes (most do; `scratch`
    // holds the decoded one otherwise).
    bool String(std::string& out);
    bool Key(std::string_view& key, std::string& scratch);
    bool Number(NumberToken& out);
    // One of true, false, null, spelt `word`.
    bool Literal(std::string_view word);

private:
    void SkipSpace() {
        while (_p != _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) ++_p;
    }
    bool Escape(std::string& out);
    void Digits(std::uint64_t& mantissa, int& significant, int& count);
    static bool Integer(bool negative, std::uint64_t magnitude, NumberToken& out);
    static bool Float(bool negative, std::uint64_t mantissa, long exponent, NumberToken& out);

    const char* _p;
    const char* _end;
};

}  // namespace engine
