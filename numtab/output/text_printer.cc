/*
 * Builds the text-format printer: a Printer that writes nothing at the start or end of a run and
 * gives each file a TextFilePrinter over that file's sink. Each file printer writes either the
 * plain listing, headed by the file name when several files run, or, for each unit, the
 * cross-reference table and findings appended to a BlockWriter. An unreadable file is reported as
 * an error finding, and only under checking.
 */
#include "numtab/output/text_printer.h"

#include "numtab/output/block_writer.h"
#include "numtab/output/text_output.h"

namespace numtab::output {

namespace {

class TextFilePrinter : public FilePrinter {
 public:
  TextFilePrinter(const RunKind& kind, std::string_view shown, record_io::ByteSink& out)
      : kind_(kind), shown_(shown), out_(out) {}

  void listing(record_io::RecordSource& source, const ListingOptions& options) override {
    // write_listing writes to out_.sink() rather than to the buffered text, so the header is
    // flushed first to keep it ahead of the listing.
    if (kind_.several_files) {
      out_.text() += "==> ";
      out_.text() += shown_;
      out_.text() += " <==\r\n";
      out_.flush();
    }
    write_listing(source, out_.sink(), options);
  }

  void unit(const check::UnitLabels& unit, std::span<const check::Finding> findings) override {
    // Counts this file's units from 1; the count is the number passed to append_cross_reference.
    ++units_;
    if (kind_.xref) append_cross_reference(out_.text(), shown_, units_, unit);
    if (kind_.check) append_findings(out_.text(), shown_, findings);
    out_.written();
  }

  // Only the findings have room for it: "FILE: error: cannot open: REASON".
  void unreadable(const FileFailure& failure) override {
    // Without checking there are no findings to hold the failure, so nothing is written.
    if (!kind_.check) return;
    out_.text() += shown_;
    out_.text() += ": ";
    out_.text() += check::severity_name(check::Severity::error);
    out_.text() += ": " + failure.message() + '\n';
  }

  void finish() override { out_.flush(); }

 private:
  // Refers to the owning TextPrinter's kind_, so that printer must outlive every file printer it
  // makes.
  const RunKind& kind_;
  std::string_view shown_;
  BlockWriter out_;
  std::size_t units_ = 0;
};

class TextPrinter : public Printer {
 public:
  explicit TextPrinter(const RunKind& kind) : kind_(kind) {}

  void begin(record_io::ByteSink& /*out*/) override {}
  std::unique_ptr<FilePrinter> file(std::string_view shown, bool /*standard_input*/,
                                    std::size_t /*index*/,
                                    record_io::ByteSink& out) const override {
    return std::make_unique<TextFilePrinter>(kind_, shown, out);
  }
  void end(record_io::ByteSink& /*out*/, const RunTotals& /*totals*/) override {}

 private:
  RunKind kind_;
};

}  // namespace

std::unique_ptr<Printer> make_text_printer(const RunKind& kind) {
  return std::make_unique<TextPrinter>(kind);
}

}  // namespace numtab::output
