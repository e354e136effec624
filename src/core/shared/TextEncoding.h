#pragma once

// How the text of a data file is stored on disk.
enum class TextEncoding {
    Cp1251,  // Windows-1251: the files' own format, and what every new file gets
    Utf8,    // UTF-8 without a byte order mark (a file edited on Linux)
    Utf8Bom, // UTF-8 that starts with a byte order mark
};
