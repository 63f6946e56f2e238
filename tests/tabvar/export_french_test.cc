// A French report's exports say everything in French: the note of a dummy
// category among them, which the text report keeps in English.
#include <gtest/gtest.h>

#include <string>

#include "tabvar/export/export.h"
#include "tests/tabvar/export_test_models.h"

namespace tabvar {
namespace {

// tiny_model()'s LINC is a dummy (type 3).
TEST(ExportFrench, DummyNoteInEveryPaperFormat) {
  ReportModel model = tabvar_export_test::tiny_model();
  model.language = Language::french;
  for (const ExportFormat format :
       {ExportFormat::markdown, ExportFormat::latex, ExportFormat::html}) {
    const std::string document = render_export(model, format, {});
    EXPECT_NE(std::string::npos, document.find("(Muette)")) << static_cast<int>(format);
    EXPECT_EQ(std::string::npos, document.find("Dummy")) << static_cast<int>(format);
  }
  model.parts[0].blocks[0].variables[0].type = 2;
  const std::string markdown = render_export(model, ExportFormat::markdown, {});
  EXPECT_NE(std::string::npos, markdown.find("(Quasi-muette)"));
  model.language = Language::english;
  EXPECT_NE(std::string::npos, render_export(model, ExportFormat::html, {}).find("(Quasi-dummy)"));
}

}  // namespace
}  // namespace tabvar
