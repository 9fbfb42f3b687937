#include "layout_rules.h"

#include "form_description.h"
#include "resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace {

bool Overlap(const TRect& a, const TRect& b)
{
    return a.Left < b.Right() && b.Left < a.Right() && a.Top < b.Bottom() && b.Top < a.Bottom();
}

bool Inside(const TRect& rect, TSize area)
{
    return rect.Left >= 0 && rect.Top >= 0 && rect.Right() <= area.Width && rect.Bottom() <= area.Height;
}

std::string Text(const TRect& rect)
{
    return std::to_string(rect.Left) + "," + std::to_string(rect.Top) + " " + std::to_string(rect.Width) + "x" +
        std::to_string(rect.Height);
}

FormDescription Design(std::string_view className)
{
    const auto data = platform::StoredResource(className);
    return ParseFormDescription({reinterpret_cast<const char*>(data.data()), data.size()});
}

}  // namespace

int TestDpi()
{
    const char* dpi = std::getenv("BQ_TEST_DPI");
    return dpi ? std::atoi(dpi) : 96;
}

const ShownControl& ShownForm::Find(std::string_view name) const
{
    for (const ShownControl& control : controls)
        if (control.name == name)
            return control;
    throw std::logic_error("no control " + std::string(name) + " shown");
}

void ExpectLayoutRules(const ShownForm& shown, std::string_view className, int dpi)
{
    const FormDescription design = Design(className);
    const std::string where = std::to_string(dpi) + " dpi";
    // The layout scales by how much the font's height changed, which is near
    // the density's own ratio. Scaled, rounding moves each edge by up to a
    // pixel, and a label's right edge, the sum of its left and its width, by
    // up to two.
    const double ratio = double(shown.client.Width) / design.form.GetInt("ClientWidth");
    const double densityRatio = double(dpi) / design.form.GetInt("PixelsPerInch");
    EXPECT_LE(std::abs(ratio - densityRatio), densityRatio / 8) << where << ": scaled by " << ratio;
    const int slack = ratio == 1 ? 0 : 1;
    const auto near = [&](int shownValue, int designed) { return std::abs(shownValue - designed * ratio) <= slack; };
    EXPECT_TRUE(near(shown.client.Height, design.form.GetInt("ClientHeight")))
        << where << ": client " << shown.client.Width << "x" << shown.client.Height;

    ASSERT_EQ(shown.controls.size(), design.controls.size()) << where;
    // Labels keep four design pixels from the window's sides, as from their
    // fields, however wide their font.
    const int margin = static_cast<int>(std::lround(4 * ratio));
    for (const ObjectDescription& designed : design.controls) {
        const ShownControl& control = shown.Find(designed.name);
        const TRect& r = control.bounds;
        const std::string what = where + ": " + control.name + " at " + Text(r);
        EXPECT_TRUE(Inside(r, shown.client)) << what << ": not inside the client area";
        EXPECT_GE(r.Height, control.lineHeight) << what;
        EXPECT_TRUE(near(r.Top, designed.GetInt("Top"))) << what;
        // A label's left and width follow its caption, its height the font;
        // its right edge is checked against its field.
        if (control.label)
            EXPECT_TRUE(control.textWidth <= r.Width && r.Left >= margin - slack &&
                r.Right() <= shown.client.Width - margin + slack)
                << what << ": caption " << control.textWidth << " wide, margin " << margin;
        else
            EXPECT_TRUE(near(r.Left, designed.GetInt("Left")) && near(r.Width, designed.GetInt("Width")) &&
                near(r.Height, designed.GetInt("Height")))
                << what;
        if (!designed.Has("FocusControl"))
            continue;
        const TRect& field = shown.Find(designed.Get("FocusControl")).bounds;
        const std::string pair = what + ", its field at " + Text(field);
        EXPECT_LE(std::abs(field.Left - r.Right() - 4 * ratio), 2 * slack) << pair;
        EXPECT_TRUE(field.Top <= r.Top && r.Bottom() <= field.Bottom()) << pair;
    }
    for (std::size_t i = 0; i < shown.controls.size(); ++i)
        for (std::size_t j = i + 1; j < shown.controls.size(); ++j)
            EXPECT_FALSE(Overlap(shown.controls[i].bounds, shown.controls[j].bounds))
                << where << ": " << shown.controls[i].name << " and " << shown.controls[j].name;
}
