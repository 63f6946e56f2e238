// Text for XML and HTML: the characters that markup reads as syntax
// written as references, so that any description or name stays text.
#pragma once

#include <string>
#include <string_view>

namespace tabvar {

// Appends `utf8` to `out` with & < > " ' as &amp; &lt; &gt; &quot; &#39;:
// safe in element content and in double-quoted attribute values of both
// XML and HTML.
void append_escaped(std::string& out, std::string_view utf8);

std::string escape_markup(std::string_view utf8);

// A model text (ISO 8859-1, control bytes replaced) as escaped UTF-8.
std::string markup_from_latin1(std::string_view latin1);
void append_markup_from_latin1(std::string& out, std::string_view latin1);

}  // namespace tabvar
