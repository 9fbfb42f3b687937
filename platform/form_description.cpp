#include "form_description.h"

#include "description_kinds.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace {

std::string_view Trim(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string Unescape(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 3 < value.size() && value[i + 1] == 'x' && HexDigit(value[i + 2]) >= 0 &&
            HexDigit(value[i + 3]) >= 0) {
            out += static_cast<char>(HexDigit(value[i + 2]) * 16 + HexDigit(value[i + 3]));
            i += 3;
        } else {
            out += value[i];
        }
    }
    return out;
}

std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    while (!(line = Trim(line)).empty()) {
        const auto end = std::min(line.find_first_of(" \t"), line.size());
        words.push_back(line.substr(0, end));
        line.remove_prefix(end);
    }
    return words;
}

[[noreturn]] void Fail(std::size_t line, const std::string& what)
{
    throw std::runtime_error("window description, line " + std::to_string(line) + ": " + what);
}

}  // namespace

bool ObjectDescription::Has(std::string_view key) const
{
    return std::any_of(properties.begin(), properties.end(), [&](const auto& p) { return p.first == key; });
}

const std::string& ObjectDescription::Get(std::string_view key) const
{
    const auto found =
        std::find_if(properties.begin(), properties.end(), [&](const auto& p) { return p.first == key; });
    if (found == properties.end())
        throw std::runtime_error("window description: " + name + " has no " + std::string(key));
    return found->second;
}

int ObjectDescription::GetInt(std::string_view key) const
{
    const std::string& text = Get(key);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::runtime_error("window description: " + name + "." + std::string(key) + " is not a number");
    return value;
}

FormDescription ParseFormDescription(std::string_view text)
{
    FormDescription description;
    ObjectDescription* current = nullptr;
    std::size_t number = 0;
    while (!text.empty()) {
        const auto end = std::min(text.find('\n'), text.size());
        const std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        ++number;
        if (line.empty() || line.front() == '#')
            continue;

        const auto equals = line.find('=');
        if (equals != std::string_view::npos) {
            if (!current)
                Fail(number, "a property before any form or control");
            current->properties.emplace_back(
                std::string(Trim(line.substr(0, equals))), Unescape(Trim(line.substr(equals + 1))));
            continue;
        }

        const auto words = Words(line);
        if (words.size() != 3)
            Fail(number, "expected \"form NAME TYPE\", \"control NAME TYPE\" or \"KEY = VALUE\"");
        const std::string_view keyword = words[0];
        ObjectDescription object {std::string(words[1]), std::string(words[2]), {}};
        if (keyword == "form" && description.form.name.empty() && description.controls.empty()) {
            description.form = std::move(object);
            current = &description.form;
        } else if (keyword == "control" && !description.form.name.empty()) {
            description.controls.push_back(std::move(object));
            current = &description.controls.back();
        } else {
            Fail(number, "a form comes first, once, then its controls");
        }
    }
    if (description.form.name.empty())
        Fail(number, "no form");
    // The layout is scaled by these; a zero would divide by it.
    for (const std::string_view key : {"PixelsPerInch", "TextHeight"})
        if (const ObjectDescription& form = description.form; form.Has(key) && form.GetInt(key) <= 0)
            throw std::runtime_error("window description: " + form.name + "." + std::string(key) + " = " +
                form.Get(key) + " is not above 0");
    return description;
}

void CheckVariant(const FormDescription& variant, const FormDescription& form)
{
    const auto controls = [](const FormDescription& description) {
        std::vector<std::pair<std::string, std::string>> names;
        for (const ObjectDescription& object : description.controls)
            names.emplace_back(object.name, object.type);
        return names;
    };
    if (variant.form.type != form.form.type || controls(variant) != controls(form))
        throw std::runtime_error("window description: a variant of " + form.form.type + " has other controls");
    // Each against its kind's row: the form's whatever its class.
    const auto only = [](const ObjectDescription& object, const DescriptionKind& kind) {
        for (const auto& [key, value] : object.properties)
            if (std::find(kind.variantKeys.begin(), kind.variantKeys.end(), key) == kind.variantKeys.end())
                throw std::runtime_error("window description: a variant's " + object.name + "." + key + " = " + value +
                    " is not a place, size or font");
    };
    only(variant.form, DescriptionKindOf(platform::backend::Kind::Form));
    for (const ObjectDescription& object : variant.controls)
        only(object, DescriptionKindNamed(object.type));
}
