#include "jsonfields.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <limits>
#include <set>

namespace {

using TValue = TJsonFields::TValue;
using TJson = nlohmann::json;

// The text's bytes as nlohmann's parser reads them, one at a time, noting
// how many it has taken so far: its callbacks are not told where they are.
class TCountedBytes
{
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TCountedBytes() = default;
    TCountedBytes(const char* at, const char* first, std::size_t* taken) : at(at), first(first), taken(taken) {}

    reference operator*() const { return *at; }
    TCountedBytes& operator++()
    {
        ++at;
        *taken = static_cast<std::size_t>(at - first);
        return *this;
    }
    TCountedBytes operator++(int)
    {
        TCountedBytes before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TCountedBytes& other) const { return at == other.at; }

private:
    const char* at = nullptr;
    const char* first = nullptr;
    std::size_t* taken = nullptr;
};

// nlohmann's parser calls it value by value; it keeps the top value down to
// its grandchildren and stops the parse at the first bound broken.
class TBoundedFields : public nlohmann::json_sax<TJson>
{
public:
    TBoundedFields(std::string_view text, const std::size_t& taken) : text(text), taken(taken) {}

    TValue top;
    TJsonFields::TFault fault;

    bool null() override { return keep(TValue{}); }
    bool boolean(bool val) override
    {
        TValue v = of(TValue::TType::boolean);
        v.flag = val;
        return keep(std::move(v));
    }
    bool number_integer(number_integer_t val) override { return keep(whole(val)); }
    bool number_unsigned(number_unsigned_t val) override
    {
        if (val > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
            return keep(of(TValue::TType::number));
        return keep(whole(static_cast<std::int64_t>(val)));
    }
    bool number_float(number_float_t, const string_t&) override { return keep(of(TValue::TType::number)); }
    bool string(string_t& val) override
    {
        TValue v = of(TValue::TType::string);
        v.text = std::move(val);
        return keep(std::move(v));
    }
    // Binary values come only from the binary formats, never from JSON text.
    bool binary(binary_t&) override { return stop("a binary value"); }
    bool start_object(std::size_t) override { return open(TValue::TType::object); }
    bool key(string_t& val) override
    {
        if (!containers.back().names.insert(val).second)
            return stop("a name given twice in one object");
        containers.back().name = std::move(val);
        return passed();
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(TValue::TType::array); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override
    {
        // The parser counts the byte it stopped at, or one past the last
        // where it met the end.
        fault.cutshort = position > text.size();
        fault.offset = position == 0 ? 0 : position - 1;
        fault.what = "it breaks";
        return false;
    }

private:
    struct TOpen {
        std::set<std::string, std::less<>> names;
        std::string name;
    };

    static TValue of(TValue::TType type)
    {
        TValue v;
        v.type = type;
        return v;
    }

    static TValue whole(std::int64_t n)
    {
        TValue v = of(TValue::TType::whole);
        v.whole = n;
        return v;
    }

    // Noted after every event: what the parser takes next begins past
    // blanks and separators from here.
    bool passed()
    {
        mark = taken;
        return true;
    }

    // The fault at the first byte of the name or value the parser just gave.
    bool stop(const char* what)
    {
        fault.offset = std::min(text.find_first_not_of(" \t\n\r,:", mark), text.size());
        fault.what = what;
        return false;
    }

    // The value counted, its depth checked, and kept where it is shallow
    // enough.
    bool keep(TValue v)
    {
        if (containers.size() + 1 > static_cast<std::size_t>(TJsonFields::maxDepth))
            return stop("values nested too deep");
        if (++values > TJsonFields::maxValues)
            return stop("too many values");
        if (containers.empty()) {
            top = std::move(v);
        } else if (TValue* parent = innermost()) {
            if (parent->type == TValue::TType::object)
                parent->members.emplace_back(containers.back().name, std::move(v));
            else
                parent->items.push_back(std::move(v));
        }
        return passed();
    }

    // The open container a value goes into, while it is kept.
    TValue* innermost()
    {
        if (containers.size() == 1)
            return &top;
        if (containers.size() == 2)
            return top.type == TValue::TType::object ? &top.members.back().second : &top.items.back();
        return nullptr;
    }

    bool open(TValue::TType type)
    {
        if (!keep(of(type)))
            return false;
        containers.emplace_back();
        return true;
    }

    bool close()
    {
        containers.pop_back();
        return passed();
    }

    const std::string_view text;
    const std::size_t& taken;
    std::size_t mark = 0;
    std::size_t values = 0;
    std::vector<TOpen> containers;
};

} // namespace

const TValue* TValue::member(std::string_view name) const
{
    const auto found =
        std::find_if(members.begin(), members.end(), [name](const TMember& m) { return m.first == name; });
    return found == members.end() ? nullptr : &found->second;
}

TJsonFields::TParsed TJsonFields::parse(std::string_view text)
{
    std::size_t taken = 0;
    TBoundedFields fields(text, taken);
    const char* first = text.data();
    const TCountedBytes begin(first, first, &taken);
    const TCountedBytes end(first + text.size(), first, &taken);
    if (TJson::sax_parse(begin, end, &fields))
        return {std::move(fields.top), {}};
    return {std::nullopt, fields.fault};
}
