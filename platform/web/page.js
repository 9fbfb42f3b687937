// Texts across the border (page.cpp). The program's texts are code page
// 1252, which the program maps (code_page.h): they come here in UTF-8, and go
// back as UTF-16 units.
Object.assign(BQ, {
  decoder: new TextDecoder(),
  unitDecoder: new TextDecoder('utf-16le'),
  // The text of `length` bytes at pointer.
  decode: function(pointer, length) { return BQ.decoder.decode(HEAPU8.subarray(pointer, pointer + length)); },
  // The text's units in the program's memory; their count at lengthPointer.
  // A decomposed accent composes first: the program has no Unicode tables
  // for it. The caller frees it.
  // (No regular expression on a whole text here: a page's first run of one
  // is interpreted, and a megabyte text is slow through it.)
  encode: function(text, lengthPointer, composed) {
    var pointer = _malloc(2 * text.length + 2);
    var units = HEAPU16.subarray(pointer >> 1, (pointer >> 1) + text.length);
    for (var i = 0; i < text.length; ++i) {
      var unit = text.charCodeAt(i);
      // Combining marks start at U+0300.
      if (unit >= 0x300 && !composed) {
        _free(pointer);
        return BQ.encode(text.normalize('NFC'), lengthPointer, true);
      }
      units[i] = unit;
    }
    HEAP32[lengthPointer >> 2] = text.length;
    return pointer;
  },
  // The text `convert` (page.cpp) changes in place, in the program's memory:
  // arriving in a field as the field keeps and shows it (_bq_field_arriving),
  // or a field's text with its codes (_bq_field_codes).
  inProgram: function(text, convert, composed) {
    var lengthPointer = _malloc(4);
    var pointer = BQ.encode(text, lengthPointer, composed);
    var length = convert(pointer, HEAP32[lengthPointer >> 2]);
    var changed = BQ.unitDecoder.decode(HEAPU16.subarray(pointer >> 1, (pointer >> 1) + length));
    _free(pointer);
    _free(lengthPointer);
    return changed;
  },
  fieldArriving: function(text) { return BQ.inProgram(text, _bq_field_arriving); },
  // A field holds only what it kept, composed already.
  fieldCodes: function(text) { return BQ.inProgram(text, _bq_field_codes, true); },
});
