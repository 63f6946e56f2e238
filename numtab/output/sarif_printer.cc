#include "numtab/output/sarif_printer.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "numtab/check/finding_codes.h"
#include "numtab/output/block_writer.h"

namespace numtab::output {

namespace {

using json = nlohmann::ordered_json;

constexpr std::string_view kSchema = "https://json.schemastore.org/sarif-2.1.0.json";
// The base of the files' relative URIs: the working directory.
constexpr std::string_view kWorkingDirectoryBase = "%SRCROOT%";

std::string dumped(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

void write_text(record_io::ByteSink& out, std::string_view text) {
  out.write(text.data(), text.size());
}

// A path as the path of a URI: every byte but the unreserved characters
// and '/' percent-encoded, so that blanks, '%', '#' and names in any
// encoding come through.
std::string uri_path(std::string_view path) {
  std::string uri;
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                            (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' ||
                            c == '~' || c == '/';
    if (unreserved) {
      uri += c;
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      uri += escaped;
    }
  }
  return uri;
}

// "file:///work/src/": the URI of a directory ends with a slash.
std::string directory_uri(std::string_view directory) {
  std::string uri = "file://" + uri_path(directory);
  if (!uri.ends_with('/')) uri += '/';
  return uri;
}

// The artifactLocation of a file as the run names it.
json artifact_location(std::string_view shown, const RunKind& kind, bool standard_input) {
  if (standard_input) return {{"description", {{"text", "standard input"}}}};
  const ArtifactUri uri = artifact_uri(shown, kind.working_directory);
  json location = {{"uri", uri.uri}};
  if (uri.relative) location["uriBaseId"] = kWorkingDirectoryBase;
  return location;
}

json rule_object(const check::FindingCodeDefinition& code) {
  return {{"id", code.name},
          {"shortDescription", {{"text", code.description}}},
          {"defaultConfiguration", {{"level", check::severity_name(code.severity)}}}};
}

// One result: its rule, level, message and, when the file has a URI, where.
std::string result_text(check::FindingCode code, std::string message, const json& artifact,
                        const check::SourcePosition* at) {
  const check::FindingCodeDefinition& rule = check::definition_of(code);
  json result = {{"ruleId", rule.name},
                 {"ruleIndex", static_cast<std::size_t>(code)},
                 {"level", check::severity_name(rule.severity)},
                 {"message", {{"text", std::move(message)}}}};
  json physical = {{"artifactLocation", artifact}};
  if (at != nullptr) physical["region"] = {{"startLine", at->line}, {"startColumn", at->column}};
  result["locations"] = json::array({{{"physicalLocation", std::move(physical)}}});
  return dumped(result);
}

// Each result goes out preceded by a comma; the first of the whole log
// loses it on its way into the document (FirstCommaDropped).
class SarifFilePrinter : public FilePrinter {
 public:
  SarifFilePrinter(const RunKind& kind, std::string_view shown, bool standard_input,
                   record_io::ByteSink& out)
      : check_(kind.check), artifact_(artifact_location(shown, kind, standard_input)), out_(out) {}

  // SARIF has no place for the listing, but the file is read through as
  // for any other format, so that its warnings and a failure to read it
  // are the same.
  void listing(record_io::RecordSource& source, const ListingOptions& options) override {
    summarise_modules(source, options);
  }

  // The units are analysed for the cross-reference too, but their
  // findings are written only when asked for.
  void unit(const check::UnitLabels& /*unit*/, std::span<const check::Finding> findings) override {
    if (!check_) return;
    for (const check::Finding& finding : findings) {
      out_.text() += ',';
      out_.text() +=
          result_text(finding.code, check::finding_message(finding), artifact_, &finding.at);
    }
    out_.written();
  }

  void unreadable(const FileFailure& failure) override {
    out_.text() += ',';
    out_.text() +=
        result_text(check::FindingCode::unreadable_file, failure.message(), artifact_, nullptr);
  }

  void finish() override { out_.flush(); }

 private:
  bool check_;
  json artifact_;
  BlockWriter out_;
};

// The files' results into the one "results" array: the comma before the
// first result of the log is dropped.
class FirstCommaDropped : public record_io::ByteSink {
 public:
  explicit FirstCommaDropped(record_io::ByteSink& out) : out_(out) {}
  void write(const char* bytes, std::size_t size) override {
    if (first_ && size > 0) {
      first_ = false;
      if (bytes[0] == ',') {
        ++bytes;
        --size;
      }
    }
    if (size > 0) out_.write(bytes, size);
  }

 private:
  record_io::ByteSink& out_;
  bool first_ = true;
};

class SarifPrinter : public Printer {
 public:
  explicit SarifPrinter(const RunKind& kind) : kind_(kind) {}

  void begin(record_io::ByteSink& out) override {
    json rules = json::array();
    for (const check::FindingCodeDefinition& code : check::finding_codes()) {
      rules.push_back(rule_object(code));
    }
    json run = {
        {"tool",
         {{"driver", {{"name", "numtab"}, {"version", PROGRAM_VERSION}, {"rules", rules}}}}}};
    if (!kind_.working_directory.empty()) {
      run["originalUriBaseIds"] = {
          {kWorkingDirectoryBase, {{"uri", directory_uri(kind_.working_directory)}}}};
    }
    // Columns count bytes of ISO 8859-1 text: one UTF-16 code unit each.
    run["columnKind"] = "utf16CodeUnits";
    std::string head =
        dumped({{"$schema", kSchema}, {"version", "2.1.0"}, {"runs", json::array({run})}});
    // The run is written up to its results, which the files give, and the
    // invocation, which end() gives: the "}]}" that closes the run, its
    // array and the log is cut off here and written by end().
    head.resize(head.size() - 3);
    write_text(out, head + ",\"results\":[");
  }

  std::unique_ptr<FilePrinter> file(std::string_view shown, bool standard_input,
                                    std::size_t /*index*/,
                                    record_io::ByteSink& out) const override {
    return std::make_unique<SarifFilePrinter>(kind_, shown, standard_input, out);
  }

  record_io::ByteSink& parts(record_io::ByteSink& out) override {
    parts_.emplace(out);
    return *parts_;
  }

  void end(record_io::ByteSink& out, const RunTotals& totals) override {
    const json invocations = json::array({{{"executionSuccessful", totals.unreadable == 0}}});
    write_text(out, "],\"invocations\":" + dumped(invocations) + "}]}\n");
  }

 private:
  RunKind kind_;
  std::optional<FirstCommaDropped> parts_;
};

}  // namespace

ArtifactUri artifact_uri(std::string_view name, std::string_view working_directory) {
  namespace fs = std::filesystem;
  const fs::path path = fs::path(name).lexically_normal();
  if (path.is_relative()) return {uri_path(path.generic_string()), true};
  if (!working_directory.empty()) {
    const fs::path relative = path.lexically_relative(fs::path(working_directory));
    if (!relative.empty() && *relative.begin() != "..") {
      return {uri_path(relative.generic_string()), true};
    }
  }
  return {"file://" + uri_path(path.generic_string()), false};
}

std::unique_ptr<Printer> make_sarif_printer(const RunKind& kind) {
  return std::make_unique<SarifPrinter>(kind);
}

}  // namespace numtab::output
