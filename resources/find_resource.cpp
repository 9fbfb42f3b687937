// On Windows the named resources live in the executable's resource section:
// a form's description as RCDATA under its class name, the icon as an icon
// group.
#include "resources.h"

#include <windows.h>

#include <string>

std::span<const unsigned char> platform::StoredResource(std::string_view name)
{
    const std::string key(name);
    for (LPCSTR type : {RT_RCDATA, RT_GROUP_ICON}) {
        HRSRC found = ::FindResourceA(nullptr, key.c_str(), type);
        if (!found)
            continue;
        HGLOBAL loaded = ::LoadResource(nullptr, found);
        const void* data = loaded ? ::LockResource(loaded) : nullptr;
        if (data)
            return {static_cast<const unsigned char*>(data), ::SizeofResource(nullptr, found)};
    }
    return {};
}
