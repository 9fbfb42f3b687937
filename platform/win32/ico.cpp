// Icons from the executable's icon groups: the group's directory picks the
// image, which stays in the executable as a resource of its own.
#include "ico.h"

namespace platform::win32 {

HICON IconOfSize(std::span<const unsigned char> group, int size)
{
    auto* directory = const_cast<unsigned char*>(group.data());
    const int id = ::LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
    HRSRC found = ::FindResourceA(nullptr, MAKEINTRESOURCEA(id), RT_ICON);
    HGLOBAL loaded = found ? ::LoadResource(nullptr, found) : nullptr;
    auto* bits = loaded ? static_cast<BYTE*>(::LockResource(loaded)) : nullptr;
    return bits ? ::CreateIconFromResourceEx(bits, ::SizeofResource(nullptr, found), TRUE, 0x00030000, size, size, 0)
                : nullptr;
}

}  // namespace platform::win32
