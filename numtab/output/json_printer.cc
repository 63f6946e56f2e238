#include "numtab/output/json_printer.h"

#include "numtab/output/block_writer.h"
#include "numtab/output/json_output.h"

namespace numtab::output {

namespace {

void write_text(record_io::ByteSink& out, std::string_view text) {
  out.write(text.data(), text.size());
}

std::string_view boolean(bool value) {
  return value ? "true" : "false";
}

// One element of "files": {"name":...,"modules":[...]} for the listing;
// {"name":...,"units":[...],"findings":[...]} for the checks, the units
// written as they come and the findings after them. A file that could not
// be read has an "error" as well: its modules are then [], its units
// those read before the failure, and its findings end with the failure's.
class JsonFilePrinter : public FilePrinter {
 public:
  JsonFilePrinter(const RunKind& kind, std::string_view shown, std::size_t index,
                  record_io::ByteSink& out)
      : kind_(kind), shown_(shown), out_(out) {
    if (index > 0) out_.text() += ',';
    if (kind_.listing()) return;
    out_.text() += "{\"name\":" + json_string(shown_);
    if (kind_.xref) out_.text() += ",\"units\":[";
  }

  void listing(record_io::RecordSource& source, const ListingOptions& options) override {
    out_.text() += listing_json(shown_, summarise_modules(source, options));
  }

  void unit(const check::UnitLabels& unit, std::span<const check::Finding> findings) override {
    if (kind_.xref) {
      if (units_ > 0) out_.text() += ',';
      out_.text() += unit_json(unit);
    }
    ++units_;
    if (kind_.check) {
      for (const check::Finding& finding : findings) {
        if (findings_ > 0) findings_json_ += ',';
        ++findings_;
        findings_json_ += finding_json(shown_, finding);
      }
    }
    out_.written();
  }

  void unreadable(const FileFailure& failure) override {
    error_ = failure.message();
    if (kind_.check) {
      if (findings_++ > 0) findings_json_ += ',';
      findings_json_ += unreadable_finding_json(shown_, error_);
    }
  }

  void finish() override {
    const std::string error = error_.empty() ? "" : ",\"error\":" + json_string(error_);
    if (kind_.listing()) {
      // A listing is written whole or not at all.
      if (!error.empty())
        out_.text() += "{\"name\":" + json_string(shown_) + ",\"modules\":[]" + error + '}';
    } else {
      if (kind_.xref) out_.text() += ']';
      if (kind_.check) out_.text() += ",\"findings\":[" + findings_json_ + ']';
      out_.text() += error + '}';
    }
    out_.flush();
  }

 private:
  const RunKind& kind_;
  std::string_view shown_;
  BlockWriter out_;
  std::size_t units_ = 0;
  std::size_t findings_ = 0;
  std::string findings_json_;  // written after the units
  std::string error_;          // why the file could not be read, if it could not
};

class JsonPrinter : public Printer {
 public:
  explicit JsonPrinter(const RunKind& kind) : kind_(kind) {}

  void begin(record_io::ByteSink& out) override {
    write_text(out, std::string("{\"format\":\"numtab\",\"format_version\":1,\"check\":") +
                        std::string(boolean(kind_.check)) +
                        ",\"xref\":" + std::string(boolean(kind_.xref)) + ",\"files\":[");
  }
  std::unique_ptr<FilePrinter> file(std::string_view shown, bool /*standard_input*/,
                                    std::size_t index, record_io::ByteSink& out) const override {
    return std::make_unique<JsonFilePrinter>(kind_, shown, index, out);
  }
  void end(record_io::ByteSink& out, const RunTotals& totals) override {
    std::string end = "]";
    if (kind_.check) {
      end += ",\"errors\":" + std::to_string(totals.errors) +
             ",\"warnings\":" + std::to_string(totals.warnings);
    }
    write_text(out, end + "}\n");
  }

 private:
  RunKind kind_;
};

}  // namespace

std::unique_ptr<Printer> make_json_printer(const RunKind& kind) {
  return std::make_unique<JsonPrinter>(kind);
}

}  // namespace numtab::output
