// Writes a form as the page shows it before the program runs: its markup,
// live controls the program takes over when it starts (form_window.js,
// widgets.js), and a rule for each control in each of its layouts. Run at
// build time under Node.js, from the stored descriptions linked in, so a
// caption or a place changed there is in the page at the next build.
//
// usage: early_form CLASS [VARIANT...]   writes the page's part to stdout
//
// Places are CSS pixels at the description's density; a label keeps the edge
// its layout names and takes its text's width, which CSS gives without
// measuring the font. The program lays the form out again when it starts, at
// the same places: on the web it scales by the density alone (forms.cpp).
#include "code_page.h"
#include "fonts.h"
#include "form_description.h"
#include "page.h"
#include "resources.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>
#include <map>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

FormDescription Stored(const std::string& name)
{
    const auto data = platform::StoredResource(name);
    if (data.empty())
        throw std::runtime_error("no stored description " + name);
    return ParseFormDescription({reinterpret_cast<const char*>(data.data()), data.size()});
}

// Bytes of code page 1252 as HTML text or an attribute's value.
std::string Html(std::string_view bytes)
{
    std::string out;
    for (const char c : platform::code_page::ToUtf8(bytes)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string Base64(std::span<const unsigned char> bytes)
{
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned value =
            bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) | (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        for (std::size_t d = 0; d < 4; ++d)
            out += i + d <= bytes.size() ? kDigits[(value >> (18 - 6 * d)) & 63] : '=';
    }
    return out;
}

std::string Get(const ObjectDescription& object, std::string_view key)
{
    return object.Has(key) ? object.Get(key) : std::string();
}

// CSS pixels for a value at the description's density.
std::string Px(const FormDescription& description, int value)
{
    std::ostringstream out;
    out << static_cast<double>(value) * 96 / description.form.GetInt("PixelsPerInch") << "px";
    return out.str();
}

struct Control {
    const ObjectDescription* object;
    std::size_t index;  // in the description: the order the program makes them in
};

bool Focusable(const ObjectDescription& object) { return object.type != "TLabel"; }

// The order the program leaves the elements in (widgets.js, setTabOrder):
// labels naming no control as made, then each control of the tab order
// (TabOrder, the radio buttons together where the first stands) after its label.
std::vector<Control> PageOrder(const FormDescription& form)
{
    std::vector<Control> loose;
    std::vector<Control> chain;
    std::map<std::string, Control> labels;  // by the control each names
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
        const ObjectDescription& object = form.controls[i];
        if (Focusable(object))
            chain.push_back({&object, i});
        else if (object.Has("FocusControl"))
            labels.emplace(object.Get("FocusControl"), Control {&object, i});
        else
            loose.push_back({&object, i});
    }
    const auto tabOrder = [](const Control& c) {
        return c.object->Has("TabOrder") ? c.object->GetInt("TabOrder") : -1;
    };
    std::stable_sort(
        chain.begin(), chain.end(), [&](const Control& a, const Control& b) { return tabOrder(a) < tabOrder(b); });
    const auto radio = [](const Control& c) { return c.object->type == "TRadioButton"; };
    std::stable_partition(std::find_if(chain.begin(), chain.end(), radio), chain.end(), radio);
    std::vector<Control> order = loose;
    for (const Control& control : chain) {
        if (const auto label = labels.find(control.object->name); label != labels.end())
            order.push_back(label->second);
        order.push_back(control);
    }
    return order;
}

std::string Markup(const FormDescription& form)
{
    const std::string group = "bq-early-group";
    const auto id = [](const std::string& name) { return "bq-early-" + name; };
    // How a field shows a line feed and a carriage return (page.h), for a
    // paste before the program runs (early_input.js).
    const platform::web::PageText breaks("\n\r", platform::web::Shown::InField);
    std::string out = "<section class=\"bq-form bq-early\" aria-labelledby=\"bq-early-caption\" data-line-breaks=\"" +
        std::string(breaks.data(), static_cast<std::size_t>(breaks.size())) + "\"><div class=\"bq-title\">";
    // Named as the program asks for it (form_window.js, setIcon).
    const std::string name = Get(form.form, "Icon");
    const auto icon = platform::StoredResource(name);
    out += icon.empty()
        ? "<img alt=\"\" hidden>"
        : "<img alt=\"\" data-icon=\"" + Html(name) + "\" src=\"data:image/x-icon;base64," + Base64(icon) + "\">";
    out += "<h1 id=\"bq-early-caption\">" + Html(form.form.Get("Caption")) + "</h1></div><div class=\"bq-client\">";
    const std::vector<Control> order = PageOrder(form);
    for (std::size_t at = 0; at < order.size(); ++at) {
        const ObjectDescription& object = *order[at].object;
        const std::string index = " data-bq=\"" + std::to_string(order[at].index) + "\"";
        if (object.type == "TLabel") {
            const std::string target = Get(object, "FocusControl");
            out += "<label class=\"bq-label\"" + index + (target.empty() ? "" : " for=\"" + id(target) + "\"") +
                "><span>" + Html(Get(object, "Caption")) + "</span></label>";
        } else if (object.type == "TEdit") {
            // A phone keyboard's Enter leads on to a next field, or is done.
            const auto next = std::find_if(
                order.begin() + at + 1, order.end(), [](const Control& c) { return Focusable(*c.object); });
            const bool field = next != order.end() && next->object->type == "TEdit";
            out += "<input type=\"text\" class=\"bq-edit\"" + index + " id=\"" + id(object.name) +
                "\" spellcheck=\"false\" autocomplete=\"off\" autocapitalize=\"off\" autocorrect=\"off\" "
                "enterkeyhint=\"" +
                (field ? "next" : "done") + "\" value=\"" + Html(Get(object, "Text")) + "\">";
        } else if (object.type == "TButton") {
            out += "<button type=\"button\" class=\"bq-button\"" + index + " id=\"" + id(object.name) + "\">" +
                Html(Get(object, "Caption")) + "</button>";
        } else if (object.type == "TRadioButton") {
            out += "<label class=\"bq-radio\"" + index + "><input type=\"radio\" name=\"" + group + "\" id=\"" +
                id(object.name) + "\"" + (Get(object, "Checked") == "True" ? " checked" : "") + "><span>" +
                Html(Get(object, "Caption")) + "</span></label>";
        } else {
            throw std::runtime_error("no markup for a control of kind " + object.type);
        }
    }
    return out + "</div></section>\n";
}

// The rules of one layout, under `scope`: the form's font and client size,
// each control's place.
std::string Rules(const std::string& scope, const FormDescription& shape)
{
    const ObjectDescription& form = shape.form;
    const std::string px = Px(shape, -form.GetInt("Font.Height"));
    std::string out = scope + " .bq-early { font-family: " + platform::web::CssFamily(form.Get("Font.Name")) + " }\n";
    out += scope + " .bq-early .bq-client { width: " + Px(shape, form.GetInt("ClientWidth")) +
        "; height: " + Px(shape, form.GetInt("ClientHeight")) + " }\n";
    out += scope + " .bq-early .bq-client > * { font-size: " + px + " }\n";
    for (std::size_t i = 0; i < shape.controls.size(); ++i) {
        const ObjectDescription& object = shape.controls[i];
        const int left = object.GetInt("Left");
        const int width = object.GetInt("Width");
        out += scope + " .bq-early [data-bq=\"" + std::to_string(i) + "\"] { top: " + Px(shape, object.GetInt("Top")) +
            "; ";
        if (object.type == "TLabel") {
            // As wide as its text, from the edge it keeps (forms.cpp, TLabel).
            if (Get(object, "Alignment") == "taLeftJustify")
                out += "left: " + Px(shape, left);
            else
                out += "right: " + Px(shape, form.GetInt("ClientWidth") - left - width);
            out += "; min-height: " + Px(shape, object.GetInt("Height")) + " }\n";
        } else {
            out += "left: " + Px(shape, left) + "; width: " + Px(shape, width) +
                "; height: " + Px(shape, object.GetInt("Height")) + " }\n";
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        if (argc < 2)
            throw std::runtime_error("usage: early_form CLASS [VARIANT...]");
        const std::string name = argv[1];
        const FormDescription form = Stored(name);
        // The variants the page's head picks by name (shell.html, data-layout).
        std::string style = Rules("html:not([data-layout])", form);
        for (int i = 2; i < argc; ++i) {
            const FormDescription variant = Stored(name + "." + argv[i]);
            CheckVariant(variant, form);
            // A variant holds places, sizes and the font; the rest is the form's.
            FormDescription shape = form;
            shape.form.properties = variant.form.properties;
            for (std::size_t c = 0; c < shape.controls.size(); ++c)
                shape.controls[c].properties = variant.controls[c].properties;
            for (auto& [key, value] : form.form.properties)
                if (!shape.form.Has(key))
                    shape.form.properties.emplace_back(key, value);
            style += Rules("html[data-layout=\"" + std::string(argv[i]) + "\"]", shape);
        }
        std::cout << "<style>\n" << style << "</style>\n" << Markup(form);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "early_form: %s\n", e.what());
        return 1;
    }
}
