#include "jsonvalue.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace {

// Thrown inside the parser only, and caught by parse().
struct TStop {
    TJsonValue::TFault fault;
};

bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

// Recursive descent over the text, one value at a time, its depth bounded.
class TJsonParser
{
public:
    explicit TJsonParser(std::string_view text) : text(text) {}

    TJsonValue document()
    {
        skipblanks();
        TJsonValue value = parsevalue(1);
        skipblanks();
        if (at < text.size())
            fail("more follows the value");
        return value;
    }

private:
    [[noreturn]] void fail(const char* what) { throw TStop{{false, at, what}}; }
    [[noreturn]] void cut() { throw TStop{{true, text.size(), "the text ends too early"}}; }

    char peek()
    {
        if (at >= text.size())
            cut();
        return text[at];
    }

    void skipblanks()
    {
        while (at < text.size() && blank(text[at]))
            ++at;
    }

    void expect(std::string_view word)
    {
        for (char c : word) {
            if (peek() != c)
                fail("an unknown word");
            ++at;
        }
    }

    TJsonValue parsevalue(int depth)
    {
        if (depth > TJsonValue::maxDepth)
            fail("values nested too deep");
        if (++values > TJsonValue::maxValues)
            fail("too many values");
        TJsonValue value;
        const char c = peek();
        switch (c) {
        case '{':
            value.valueType = TJsonValue::TType::object;
            parseobject(value, depth);
            break;
        case '[':
            value.valueType = TJsonValue::TType::array;
            parsearray(value, depth);
            break;
        case '"':
            value.valueType = TJsonValue::TType::string;
            value.chars = parsestring();
            break;
        case 't':
            expect("true");
            value.valueType = TJsonValue::TType::boolean;
            value.flag = true;
            break;
        case 'f':
            expect("false");
            value.valueType = TJsonValue::TType::boolean;
            break;
        case 'n':
            expect("null");
            break;
        default:
            if (c == '-' || digit(c)) {
                value.valueType = TJsonValue::TType::number;
                value.chars = parsenumber();
                break;
            }
            fail("a character that starts no value");
        }
        return value;
    }

    void parseobject(TJsonValue& value, int depth)
    {
        ++at;
        skipblanks();
        if (peek() == '}') {
            ++at;
            return;
        }
        std::set<std::string> names;
        for (;;) {
            skipblanks();
            if (peek() != '"')
                fail("a member without a quoted name");
            const std::size_t nameAt = at;
            std::string name = parsestring();
            if (!names.insert(name).second) {
                at = nameAt;
                fail("a name given twice in one object");
            }
            skipblanks();
            if (peek() != ':')
                fail("a name without a colon after it");
            ++at;
            skipblanks();
            TJsonValue member = parsevalue(depth + 1);
            value.fields.emplace_back(std::move(name), std::move(member));
            skipblanks();
            const char c = peek();
            ++at;
            if (c == '}')
                return;
            if (c != ',') {
                --at;
                fail("a member not followed by a comma or a closing brace");
            }
        }
    }

    void parsearray(TJsonValue& value, int depth)
    {
        ++at;
        skipblanks();
        if (peek() == ']') {
            ++at;
            return;
        }
        for (;;) {
            skipblanks();
            value.elements.push_back(parsevalue(depth + 1));
            skipblanks();
            const char c = peek();
            ++at;
            if (c == ']')
                return;
            if (c != ',') {
                --at;
                fail("an item not followed by a comma or a closing bracket");
            }
        }
    }

    std::string parsenumber()
    {
        const std::size_t start = at;
        if (peek() == '-')
            ++at;
        if (peek() == '0') {
            ++at;
        } else if (digit(peek())) {
            while (at < text.size() && digit(text[at]))
                ++at;
        } else {
            fail("a minus sign without digits");
        }
        if (at < text.size() && text[at] == '.') {
            ++at;
            if (!digit(peek()))
                fail("a decimal point without digits");
            while (at < text.size() && digit(text[at]))
                ++at;
        }
        if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
            ++at;
            if (peek() == '+' || peek() == '-')
                ++at;
            if (!digit(peek()))
                fail("an exponent without digits");
            while (at < text.size() && digit(text[at]))
                ++at;
        }
        return std::string(text.substr(start, at - start));
    }

    unsigned hex4()
    {
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = peek();
            unsigned d = 0;
            if (digit(c))
                d = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                d = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                d = static_cast<unsigned>(c - 'A' + 10);
            else
                fail("an escape \\u without four hex digits");
            code = code * 16 + d;
            ++at;
        }
        return code;
    }

    static void append(std::string& out, unsigned code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // The text is known to be UTF-8 already; only control characters and
    // escapes need a look here.
    std::string parsestring()
    {
        ++at;
        std::string out;
        for (;;) {
            const char c = peek();
            if (c == '"') {
                ++at;
                return out;
            }
            if (static_cast<unsigned char>(c) < 0x20)
                fail("a control character inside a string");
            ++at;
            if (c != '\\') {
                out += c;
                continue;
            }
            const char e = peek();
            ++at;
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned code = hex4();
                if (code >= 0xDC00 && code <= 0xDFFF)
                    fail("a lone low surrogate");
                if (code >= 0xD800 && code <= 0xDBFF) {
                    expect("\\u");
                    const unsigned low = hex4();
                    if (low < 0xDC00 || low > 0xDFFF)
                        fail("a high surrogate without its low one");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                append(out, code);
                break;
            }
            default:
                --at;
                fail("an unknown escape");
            }
        }
    }

    std::string_view text;
    std::size_t at = 0;
    std::size_t values = 0;
};

TJsonValue::TParsed TJsonValue::parse(std::string_view text)
{
    try {
        return {TJsonParser(text).document(), {}};
    } catch (const TStop& stop) {
        return {std::nullopt, stop.fault};
    }
}

std::optional<std::int64_t> TJsonValue::whole() const
{
    if (valueType != TType::number || chars.find_first_of(".eE") != std::string::npos)
        return std::nullopt;
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(chars.data(), chars.data() + chars.size(), number);
    if (error != std::errc() || end != chars.data() + chars.size())
        return std::nullopt;
    return number;
}

const TJsonValue* TJsonValue::member(std::string_view name) const
{
    const auto found = std::find_if(fields.begin(), fields.end(), [name](const TMember& m) { return m.first == name; });
    return found == fields.end() ? nullptr : &found->second;
}
