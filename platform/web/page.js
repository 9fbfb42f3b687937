// Texts across the border (page.cpp): code page 1252 bytes in the program's
// memory, JavaScript strings here.
Object.assign(BQ, {
  // 0x80 to 0x9F; every other code is the Latin-1 character of its value.
  // The five unassigned codes stay C1 controls, so all 256 survive.
  high: [0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0x8D, 0x017D, 0x8F, 0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161,
    0x203A, 0x0153, 0x9D, 0x017E, 0x0178],
  byCode: null,

  // The WHATWG's windows-1252 is this code page with the five unassigned
  // codes as C1 controls, as here.
  decoder: new TextDecoder('windows-1252'),
  decode: function(pointer, length) {
    return BQ.decoder.decode(HEAPU8.subarray(pointer, pointer + length));
  },
  // The code page 1252 byte of a character, or -1 for one outside it.
  byteOf: function(code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
      return code;
    if (!BQ.byCode) {
      BQ.byCode = new Map();
      BQ.high.forEach(function(c, i) { BQ.byCode.set(c, 0x80 + i); });
    }
    var found = BQ.byCode.get(code);
    return found === undefined ? -1 : found;
  },
  // A decomposed accent composes first; a character outside the code page,
  // a pair of surrogates included, is one '?'.
  // (No regular expression on a whole text here: a page's first run of one
  // is interpreted, and a megabyte text is slow through it.)
  bytes: function(text, composed) {
    var out = new Uint8Array(text.length);
    var n = 0;
    for (var i = 0; i < text.length; ++i) {
      var code = text.charCodeAt(i);
      if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        out[n++] = code;
        continue;
      }
      if (code > 0xFF && !composed)
        return BQ.bytes(text.normalize('NFC'), true);
      if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.length) {
        var next = text.charCodeAt(i + 1);
        if (next >= 0xDC00 && next < 0xE000)
          ++i;
      }
      var b = BQ.byteOf(code);
      out[n++] = b < 0 ? 0x3F : b;
    }
    return out.subarray(0, n);
  },
  // The text in the program's memory; its length at lengthPointer. The
  // caller frees it.
  encode: function(text, lengthPointer) {
    var bytes = BQ.bytes(text);
    var pointer = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, pointer);
    HEAP32[lengthPointer >> 2] = bytes.length;
    return pointer;
  },
  // The text as code page 1252 keeps it.
  inCodePage: function(text) { return BQ.decoder.decode(BQ.bytes(text)); },
});
