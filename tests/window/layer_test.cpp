// The window layer's neutral pieces that need no window: the stored
// description's reader and its check of a variant, and the error report's text.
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

// Another layout of a form moves and sizes its controls, and changes nothing else.
TEST(FormDescription, VariantPlacesTheSameControlsOnly)
{
    const auto form = ParseFormDescription("form f T\n  Caption = x\ncontrol a TLabel\n  Caption = a\n"
                                           "control b TEdit\n  TabOrder = 0\n");
    const char* layout = "form f T\n  ClientWidth = 300\n  Font.Height = -16\n"
                         "control a TLabel\n  Left = 1\n  Width = 9\n  Alignment = taLeftJustify\n"
                         "control b TEdit\n  Top = 2\n  Height = 44\n";
    EXPECT_NO_THROW(CheckVariant(ParseFormDescription(layout), form));
    const char* refused[] = {
        "form f U\ncontrol a TLabel\ncontrol b TEdit\n",  // another form
        "form f T\ncontrol a TLabel\n",  // a control left out
        "form f T\ncontrol b TEdit\ncontrol a TLabel\n",  // in another order
        "form f T\ncontrol a TLabel\ncontrol b TButton\n",  // of another kind
        "form f T\ncontrol a TLabel\ncontrol b TEdit\ncontrol c TEdit\n",  // one more
        "form f T\n  Caption = y\ncontrol a TLabel\ncontrol b TEdit\n",  // not a place or size
        "form f T\ncontrol a TLabel\n  Caption = b\ncontrol b TEdit\n",
        "form f T\ncontrol a TLabel\ncontrol b TEdit\n  TabOrder = 1\n",
        "form f T\ncontrol a TLabel\ncontrol b TEdit\n  Alignment = taLeftJustify\n",  // a label's only
    };
    for (const char* text : refused)
        EXPECT_THROW(CheckVariant(ParseFormDescription(text), form), std::runtime_error) << text;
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
