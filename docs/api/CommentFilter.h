#pragma once
// The input filter of the API reference: turns the plain // comments of a header into Doxygen
// comments, so that the comments written above declarations become their reference text without
// marking hundreds of headers by hand. Lines are never added or removed, so Doxygen's line numbers
// stay those of the header.
//
// - The first comment block of the file (the header's description) documents the file.
// - A comment block directly above a declaration (no blank line between) documents it; a block
//   followed by a blank line is a section comment and stays as it is.
// - A comment at the end of a declaration's line documents that declaration (a member, an
//   enumerator, a parameter), and so do the comment lines that continue it in the same column.
// - Comments inside function bodies and in macro definitions are left alone.
// - In the comments turned over, the characters Doxygen reads as commands or markup (\ @ < > & # $ %)
//   are escaped outside `code spans`, so the prose reads as written; lines indented beyond the
//   comment's text (examples, tables) become code blocks, shown as written.
#include <string>
#include <string_view>

namespace lomadoc {

std::string FilterHeader(std::string_view AText);

}  // namespace lomadoc
