/*
 * Runs --renumber file by file: each file, or standard input for "-" or when no name is given, is
 * read whole and renumbered. Then its mapping, the renumbered text on standard output, or a
 * committed replacement of the file is written. Read failures, write failures and refusals go to
 * standard error and mark the file as not done, but the loop goes on with the other files; the
 * status is 0 only when every file succeeded.
 */
#include "numtab/renumber_files.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "numtab/file_job.h"
#include "numtab/renumber/renumber_text.h"
#include "numtab/renumber/renumbering.h"
#include "record_io/fatal_error.h"
#include "record_io/output_sinks.h"
#include "record_io/program.h"

namespace numtab {

namespace {

void write_text(record_io::ByteSink& sink, std::string_view text) {
  sink.write(text.data(), text.size());
}

// Grows the buffer one block at a time, trims the unread tail after each read, and stops at the
// first read that returns zero bytes.
std::string read_whole(record_io::ByteSource& source) {
  std::string bytes;
  constexpr std::size_t kBlock = 1 << 16;
  for (;;) {
    const std::size_t size = bytes.size();
    bytes.resize(size + kBlock);
    const std::size_t got = source.read(bytes.data() + size, kBlock);
    bytes.resize(size + got);
    if (got == 0) return bytes;
  }
}

// The file a name stands for: a symbolic link's target is replaced, not
// the link.
std::string file_to_replace(const std::string& name) {
  std::error_code error;
  // When the link test fails, error is set and the name is used as it stands.
  if (!std::filesystem::is_symlink(name, error)) return name;
  const std::filesystem::path target = std::filesystem::canonical(name, error);
  // If canonical fails, the link's own name is replaced instead of its target.
  return error ? name : target.string();
}

void replace_file(const std::string& name, std::string_view text, record_io::FinishCalls finish) {
  // commit() is called only after the whole text has been written.
  record_io::AtomicFileSink file(file_to_replace(name), finish);
  file.write(text.data(), text.size());
  file.commit();
}

// One file: true when it was renumbered (or its mapping written).
bool renumber_file(const NumtabOptions& options, const NumtabStreams& streams,
                   const std::string& name, record_io::FinishCalls finish) {
  const bool standard_input = name == "-";
  const std::string shown = standard_input ? std::string(kStandardInputName) : name;
  std::string source;
  try {
    const std::unique_ptr<record_io::ByteSource> input =
        standard_input ? streams.standard_input() : streams.files.open(name);
    source = read_whole(*input);
  } catch (const record_io::FatalError& error) {
    write_text(streams.err, error.diagnostic("numtab") + "\n");
    return false;
  }
  const renumber::Renumbering renumbering =
      renumber::renumber_source(source, {options.start, options.step});
  // With --dry-run the mapping is written even for a refused file, on standard output, before its
  // refusals go to standard error.
  if (options.dry_run) {
    std::string mapping;
    renumber::append_mapping(mapping, shown, renumbering);
    write_text(streams.out, mapping);
  }
  if (renumbering.refused) {
    std::string refusals;
    renumber::append_refusals(refusals, shown, renumbering);
    refusals +=
        "numtab: " + shown + ": not renumbered: " + renumber::refused_count(renumbering) + "\n";
    write_text(streams.err, refusals);
    return false;
  }
  if (options.dry_run) return true;
  if (!options.in_place) {
    write_text(streams.out, renumbering.text);
    return true;
  }
  // A file already numbered so is left alone, its time stamps with it.
  if (renumbering.text == source) return true;
  try {
    replace_file(name, renumbering.text, finish);
  } catch (const record_io::FatalError& error) {
    write_text(streams.err, error.diagnostic("numtab") + "\n");
    return false;
  }
  return true;
}

}  // namespace

int renumber_files(const NumtabOptions& options, const NumtabStreams& streams,
                   record_io::FinishCalls finish) {
  // No file names means standard input, named "-".
  const std::vector<std::string> names =
      options.files.empty() ? std::vector<std::string>{"-"} : options.files;
  bool all_done = true;
  for (const std::string& name : names) {
    if (!renumber_file(options, streams, name, finish)) all_done = false;
  }
  // A failed file changes the status only after all the files have been tried.
  return all_done ? 0 : record_io::kExitFatal;
}

}  // namespace numtab
