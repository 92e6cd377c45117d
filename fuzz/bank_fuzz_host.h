#pragma once
// Shared body of the question bank fuzz targets: any bytes read as a bank of one format never
// crash or hang the reader; the test source made of them reads back from its YAML alike; and
// written out as GIFT and as Moodle XML, wherever the writer noted nothing lost, it comes back the
// same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/testmaker/formats/exchange.h"
#include "tools/testmaker/formats/gift.h"
#include "tools/testmaker/formats/moodle_xml.h"
#include "tools/testmaker/source_reader.h"
#include "tools/testmaker/source_writer.h"

namespace quiz::testmaker::formats {

inline int fuzzBank(Format format, const uint8_t* data, size_t size) {
  if (size > 65536) return 0;  // the formats' cost is linear; longer inputs only slow the search
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<Note> notes;
  const TestSource source = toSource(readBank(format, text), "Fuzz", "2024-01-01", notes);
  const WrittenSource written = writeSource(source, "");
  const SourceLoad again = readSource(written.yaml, "fuzz.yaml", ".", "2024-01-01");
  if (!again.ok() || !sourceDifferences(source, again.source).empty()) __builtin_trap();
  for (const Format out : {Format::Gift, Format::MoodleXml}) {
    const bool xml = out == Format::MoodleXml;
    std::vector<Note> lost;
    const Bank bank = fromSource(source, xml, xml, lost);
    const std::string exported = xml ? writeMoodleXml(bank, lost) : writeGift(bank, lost);
    if (!lost.empty()) continue;
    std::vector<Note> backNotes;
    const TestSource back = toSource(readBank(out, exported), "Fuzz", "2024-01-01", backNotes);
    if (!sourceDifferences(source, back).empty()) __builtin_trap();
  }
  return 0;
}

}  // namespace quiz::testmaker::formats
