// The Win32 backend's pieces that need no window: the icons and the form's
// description in the resource section. The code page the "A" functions map
// with is every Windows suite's precondition (tests/windows/ansi_code_page.cpp).
#include "resources.h"

#include <windows.h>

#include <gtest/gtest.h>

TEST(Icon, MainIconGroupHoldsOneImageOf32PixelsIn16Colours)
{
    const auto group = platform::StoredResource("MAINICON");
    ASSERT_GE(group.size(), 6u + 14u);
    EXPECT_EQ(group[4] | group[5] << 8, 1);  // images in the group
    EXPECT_EQ(group[6], 32);  // width
    EXPECT_EQ(group[7], 32);  // height
    EXPECT_EQ(group[8], 16);  // colours

    const int id = LookupIconIdFromDirectoryEx(const_cast<unsigned char*>(group.data()), TRUE, 32, 32, LR_DEFAULTCOLOR);
    HRSRC image = FindResourceA(nullptr, MAKEINTRESOURCEA(id), RT_ICON);
    ASSERT_NE(image, nullptr);
    HICON icon = CreateIconFromResourceEx(static_cast<BYTE*>(LockResource(LoadResource(nullptr, image))),
        SizeofResource(nullptr, image), TRUE, 0x00030000, 32, 32, 0);
    ASSERT_NE(icon, nullptr);
    DestroyIcon(icon);
}

TEST(Icon, SmallIconGroupHoldsItsOwnImagesForThreeDensities)
{
    // Drawn for the sizes, not scaled down from the 16-colour image.
    const auto group = platform::StoredResource("SMALLICON");
    ASSERT_GE(group.size(), 6u + 3 * 14u);
    ASSERT_EQ(group[4] | group[5] << 8, 3);
    for (int i = 0; i < 3; ++i) {
        const unsigned char* entry = group.data() + 6 + 14 * i;
        EXPECT_EQ(entry[0], 16 + 4 * i);  // width: 16, 20, 24
        EXPECT_EQ(entry[1], 16 + 4 * i);  // height
        EXPECT_EQ(entry[6] | entry[7] << 8, 32);  // bits per pixel
    }
}

TEST(Resources, TheFormDescriptionIsFoundByClassName)
{
    const auto data = platform::StoredResource("TformMenuPrincipal");
    const std::string text(reinterpret_cast<const char*>(data.data()), data.size());
    EXPECT_TRUE(text.find("form formMenuPrincipal TformMenuPrincipal") != std::string::npos);
    EXPECT_TRUE(platform::StoredResource("TNoSuchForm").empty());
}
