#pragma once

// Texts across the border to the page: code page 1252 bytes on this side,
// JavaScript strings on the other (page.js). They go to the page in UTF-8,
// which the browser decodes to the compact strings of Latin-1 texts, and come
// back as UTF-16 units.

#include <string>
#include <string_view>

namespace platform::web {

// How a text shows: as its characters, or as a field shows it, a line feed
// and a carriage return as their symbols, ␊ and ␍, since a browser's field
// drops line breaks; a field's copy carries the codes (widgets.js).
enum class Shown { AsText, InField };

// A text as the page takes it (BQ.decode), for as long as `bytes` lives: an
// ASCII text with nothing to show otherwise goes as it is.
class PageText {
public:
    explicit PageText(std::string_view bytes, Shown shown = Shown::AsText);
    const char* data() const { return ascii_ ? bytes_.data() : utf8_.data(); }
    int size() const { return static_cast<int>(ascii_ ? bytes_.size() : utf8_.size()); }

private:
    std::string_view bytes_;
    bool ascii_;
    std::string utf8_;
};

// The text of the page's element `element` (widgets.js, BQ.text).
std::string ElementText(int element);
// The text of the field `element`, its symbols read back as their codes.
std::string FieldText(int element);

// Units the page left in the program's memory (BQ.encode), in code page
// 1252, and freed; empty for none.
std::string TakeText(char16_t* units, int length);

}  // namespace platform::web
