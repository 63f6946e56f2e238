// How the SARIF log names a file: relative to the working directory when
// it lies inside it, percent-encoded, an absolute file URI otherwise.
// Worked out by hand from RFC 3986 (unreserved characters and '/' kept).
#include <gtest/gtest.h>

#include "numtab/output/sarif_printer.h"

namespace {

TEST(SarifUri, FilesAreNamedRelativeToTheWorkingDirectory) {
  const struct {
    const char* name;
    const char* uri;
    bool relative;
  } cases[] = {
      {"a.f", "a.f", true},
      {"./src/a.f", "src/a.f", true},
      {"src//lib/../a.f", "src/a.f", true},
      {"/work/src/a.f", "src/a.f", true},
      {"../lib/b c.f", "../lib/b%20c.f", true},
      {"100%#?.f", "100%25%23%3F.f", true},
      {"l\xe9.f", "l%E9.f", true},
      {"/usr/src/d.f", "file:///usr/src/d.f", false},
      {"/workshop/e.f", "file:///workshop/e.f", false},
  };
  for (const auto& c : cases) {
    const numtab::output::ArtifactUri uri = numtab::output::artifact_uri(c.name, "/work");
    EXPECT_EQ(uri.uri, c.uri) << c.name;
    EXPECT_EQ(uri.relative, c.relative) << c.name;
  }
  // Without a known working directory an absolute name stays absolute.
  EXPECT_EQ(numtab::output::artifact_uri("/work/a.f", "").uri, "file:///work/a.f");
}

}  // namespace
