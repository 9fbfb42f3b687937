// The window layer's neutral pieces that need no window: the stored
// description's reader and the error report's text.
#include "form_description.h"
#include "forms.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(FormDescription, ReadsFormsControlsAndEscapes)
{
    const auto description = ParseFormDescription("# comment\n"
                                                  "form f TForm1\n"
                                                  "  Caption = Hola mundo \n"
                                                  "  Empty =\n"
                                                  "\n"
                                                  "control a TLabel\n"
                                                  "  Caption = N\\xBA 1 = uno\n"
                                                  "control b TEdit\n"
                                                  "  Left = -12\n");
    EXPECT_EQ(description.form.name, "f");
    EXPECT_EQ(description.form.type, "TForm1");
    EXPECT_EQ(description.form.Get("Caption"), "Hola mundo");
    EXPECT_EQ(description.form.Get("Empty"), "");
    ASSERT_EQ(description.controls.size(), 2u);
    EXPECT_EQ(description.controls[0].Get("Caption"), "N\xBA 1 = uno");
    EXPECT_EQ(description.controls[1].GetInt("Left"), -12);
    EXPECT_FALSE(description.controls[1].Has("Top"));
    EXPECT_THROW(description.controls[1].Get("Top"), std::runtime_error);
}

TEST(FormDescription, RefusesWhatDoesNotFit)
{
    const char* cases[] = {
        "",
        "Caption = x\n",
        "control a TLabel\n",
        "form f TForm1\nform g TForm1\n",
        "form f\n",
        "form f TForm1\ncontrol a TLabel extra\n",
        "form f TForm1\n  TextHeight = 0\n",
        "form f TForm1\n  PixelsPerInch = 0\n",
    };
    for (const char* text : cases)
        EXPECT_THROW(ParseFormDescription(text), std::runtime_error) << text;
    const auto description = ParseFormDescription("form f T\n  Left = 1x\n");
    EXPECT_THROW(description.form.GetInt("Left"), std::runtime_error);
}

TEST(ErrorReport, FullStopIsAddedOnlyAfterCodesAboveTheFullStop)
{
    const std::pair<std::string, std::string> cases[] = {
        {"v\xE1lido", "v\xE1lido."},
        {"hecho.", "hecho."},
        {"", ""},
        {"menos-", "menos-"},
        {"barra/", "barra/."},
        {"\xBF", "\xBF."},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(WithFullStop(message), shown);
}
