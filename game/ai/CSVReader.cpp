/*
 * Turns a text table into rows of string fields. ReadCSVData loads the text through the current
 * world's Resources and passes it to ReadCSVText, which cuts it into lines; SplitFields cuts each
 * line and unescapes every piece. Escapes are resolved last, so a written "\n" becomes a line
 * break inside a field without splitting the row.
 */
#include "game/ai/CSVReader.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/scene/World.h"

CSVReader::Rows CSVReader::ReadCSVData(const std::string& resPath, int32_t startLine,
                                       std::string* error) {
  engine::World* world = engine::World::Current();
  const engine::Resources* resources = world ? world->Service<engine::Resources>() : nullptr;
  std::string text;
  // A missing world, a missing service and a failed load end alike: logged, copied to error if
  // given, and no rows.
  if (!resources || !resources->Load(resPath, text)) {
    std::string reason = "CSVReader: cannot read the table \"" + resPath + "\"";
    engine::Log::Error(reason);
    if (error) *error = reason;
    return {};
  }
  return ReadCSVText(text, startLine);
}

CSVReader::Rows CSVReader::ReadCSVText(std::string_view text, int32_t startLine) {
  Rows rows;
  int32_t index = 0;
  size_t begin = 0;
  // With <=, a text ending in a newline yields one last empty line, which is dropped; begin then
  // passes the size and the loop ends.
  while (begin <= text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(begin, end - begin);
    // Blank lines give no row but still advance index, so startLine counts lines of the file, not
    // rows.
    if (index >= startLine && !line.empty()) rows.push_back(SplitFields(line));
    ++index;
    begin = end + 1;
  }
  return rows;
}

std::vector<std::string> CSVReader::SplitFields(std::string_view line) {
  std::vector<std::string> fields;
  size_t begin = 0;
  while (true) {
    size_t end = line.find_first_of("|,", begin);
    // The rest of the line is a field even when empty: "a|b," gives "a", "b" and "".
    if (end == std::string_view::npos) {
      fields.push_back(UnescapeLineBreaks(line.substr(begin)));
      return fields;
    }
    fields.push_back(UnescapeLineBreaks(line.substr(begin, end - begin)));
    begin = end + 1;
  }
}

std::string CSVReader::UnescapeLineBreaks(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    // A backslash before anything but n, or at the very end, is kept as it is.
    if (field[i] == '\\' && i + 1 < field.size() && field[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += field[i];
    }
  }
  return out;
}
