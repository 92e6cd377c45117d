/*
 * Builds a launcher package folder from a YAML package description. PackageReader checks the keys
 * and values and collects every error with file, line and column instead of stopping at the first.
 * packageCommand then checks that the test files and the branding folder exist next to the package
 * file. Only when no error was found does it build each test with buildCommand into a numbered
 * folder, copy the branding files, and write the test list, the window texts and the config file.
 * A failure after writing has begun returns 1 and leaves in place what was already written.
 */
#include "tools/testmaker/package.h"

#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <ostream>
#include <regex>
#include <sstream>
#include <vector>

#include "common/cp1252.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/record_layouts.h"
#include "common/test_records.h"
#include "launcher/package_files.h"
#include "tools/testmaker/commands.h"

namespace quiz::testmaker {

namespace fs = std::filesystem;

namespace {

// One link of the launcher window: the control it names, plus an optional caption, command and
// picture, all held as Windows-1252 bytes.
struct Link {
  std::string control, caption, command, picture;
};

// prefix starts as the launcher's default and names the config file that is written into the
// branding folder.
struct Package {
  std::string title, notice, prefix = launcher::kDefaultPrefix, branding;
  std::vector<Link> links;
  std::vector<std::string> config;
  std::vector<std::string> tests;
};

class PackageReader {
 public:
  explicit PackageReader(std::string file) : file_(std::move(file)) {}
  std::vector<std::string> errors;

  // YAML marks count from zero, hence the +1 on line and column.
  void error(const YAML::Node& node, const std::string& message) {
    const YAML::Mark m = node.Mark();
    errors.push_back(file_ + ":" + std::to_string(m.line + 1) + ":" + std::to_string(m.column + 1) + ": " + message);
  }

  // A text in Windows-1252 of at most LIMIT characters on one line.
  std::string text(const YAML::Node& node, const std::string& key, size_t limit) {
    if (!node.IsScalar()) {
      error(node, key + " must be a text");
      return {};
    }
    const std::string value = node.as<std::string>();
    const std::string bytes = cp1252::fromUtf8(value);
    if (cp1252::toUtf8(bytes) != value) error(node, key + " holds a character that Windows-1252 does not have");
    if (bytes.find_first_of("\r\n") != std::string::npos) error(node, key + " must be one line");
    if (limit && bytes.size() > limit) error(node, key + " is longer than " + std::to_string(limit) + " characters");
    return bytes;
  }

  // Keys may come in any order; each known key is checked and stored, and any other key is an
  // error. Errors do not stop the reading, so one run reports them all.
  Package read(const YAML::Node& root) {
    Package p;
    if (!root.IsMap()) {
      error(root, "a package is a map of keys (title, notice, prefix, branding, links, config, tests)");
      return p;
    }
    // regex_match requires the whole name to match: lblLink, cmdLink or imgLink followed by one
    // digit from 1 to 6, or lblInternetLink.
    static const std::regex kControl("(lblLink|cmdLink|imgLink)[1-6]|lblInternetLink");
    for (const auto& entry : root) {
      const std::string key = entry.first.as<std::string>();
      const YAML::Node& v = entry.second;
      if (key == "title") {
        p.title = text(v, key, layout::window_texts::kTitle.width);
      } else if (key == "notice") {
        p.notice = text(v, key, layout::window_texts::kNotice.width);
      } else if (key == "prefix") {
        p.prefix = text(v, key, 0);
        // The prefix becomes part of a file name in the output folder, so separators and ".." are
        // refused.
        if (p.prefix.empty() || p.prefix.find_first_of("/\\") != std::string::npos || p.prefix.find("..") != std::string::npos)
          error(v, "prefix must be a plain name");
      } else if (key == "branding") {
        p.branding = text(v, key, 0);
      } else if (key == "links") {
        if (!v.IsSequence()) {
          error(v, "links is a list of {control, caption, command}");
          continue;
        }
        for (const auto& l : v) {
          Link link;
          // A link that is not a map, or has no control, is skipped. Other links are kept even
          // when they have errors, because any error stops packageCommand before it writes.
          if (!l.IsMap() || !l["control"]) {
            error(l, "a link needs a control (lblLink1..6, cmdLink1..6, imgLink1..6, lblInternetLink)");
            continue;
          }
          link.control = text(l["control"], "control", 0);
          if (!std::regex_match(link.control, kControl))
            error(l["control"], "no link control " + link.control + " (lblLink1..6, cmdLink1..6, imgLink1..6, lblInternetLink)");
          if (l["caption"]) link.caption = text(l["caption"], "caption", 0);
          if (l["command"]) link.command = text(l["command"], "command", 0);
          if (l["picture"]) link.picture = text(l["picture"], "picture", 0);
          for (const auto& k : l) {
            const std::string lk = k.first.as<std::string>();
            if (lk != "control" && lk != "caption" && lk != "command" && lk != "picture")
              error(k.first, "unknown key " + lk + " of a link");
          }
          if (link.command.empty() && link.caption.empty()) error(l, "a link needs a caption or a command");
          p.links.push_back(link);
        }
      } else if (key == "config") {
        if (!v.IsSequence()) {
          error(v, "config is a list of configuration lines");
          continue;
        }
        for (const auto& line : v) p.config.push_back(text(line, "a config line", 0));
      } else if (key == "tests") {
        if (!v.IsSequence() || v.size() == 0) {
          error(v, "tests is a list of test sources (YAML files)");
          continue;
        }
        for (const auto& t : v) p.tests.push_back(text(t, "a test", 0));
        // The tests are still read when there are more than 98; the error stops the command later.
        if (v.size() > 98) error(v, "a package holds at most 98 tests");
      } else {
        error(entry.first, "unknown key " + key);
      }
    }
    // This error is added only when nothing else failed, for example when the tests key is missing
    // altogether.
    if (p.tests.empty() && errors.empty()) error(root, "the package has no tests");
    return p;
  }

 private:
  std::string file_;
};

// Writes one CRLF-ended line per link property that is set, then a Visible True line for every
// link, then the config lines as they are. Example: {control: cmdLink1, caption: Help} gives
// "frm2.cmdLink1.Caption Help" and "frm2.cmdLink1.Visible True".
std::string configText(const Package& p) {
  std::string cfg = "' Window configuration of the launcher, written by testmaker package.\r\n";
  for (const Link& l : p.links) {
    if (!l.caption.empty()) cfg += "frm2." + l.control + ".Caption " + l.caption + "\r\n";
    if (!l.command.empty()) cfg += "frm2." + l.control + ".Tag " + l.command + "\r\n";
    if (!l.picture.empty()) cfg += "frm2." + l.control + ".Picture " + l.picture + "\r\n";
    cfg += "frm2." + l.control + ".Visible True\r\n";
  }
  for (const std::string& line : p.config) cfg += line + "\r\n";
  return cfg;
}

}  // namespace

int packageCommand(const std::string& packagePath, const std::string& outFolder, std::ostream& out, std::ostream& err) {
  YAML::Node root;
  // A file that cannot be read and a YAML syntax error both return 1 before any other check.
  try {
    root = YAML::LoadFile(packagePath);
  } catch (const YAML::BadFile&) {
    err << packagePath << ": cannot be read\n";
    return 1;
  } catch (const YAML::Exception& e) {
    err << packagePath << ":" << e.mark.line + 1 << ":" << e.mark.column + 1 << ": " << e.msg << "\n";
    return 1;
  }
  PackageReader reader(packagePath);
  const Package p = reader.read(root);
  // Tests and branding are looked up relative to the package file's folder, or the current folder
  // when the path names no folder.
  fs::path base = fs::path(packagePath).parent_path();
  if (base.empty()) base = ".";
  for (size_t i = 0; i < p.tests.size(); ++i)
    if (!fs::is_regular_file(base / p.tests[i]))
      reader.errors.push_back(packagePath + ": test " + std::to_string(i + 1) + ": " + (base / p.tests[i]).string() +
                              " does not exist");
  if (!p.branding.empty() && !fs::is_directory(base / p.branding))
    reader.errors.push_back(packagePath + ": the branding folder " + (base / p.branding).string() + " does not exist");
  // Every error is printed before returning, and nothing has been written yet at this point.
  for (const std::string& e : reader.errors) err << e << "\n";
  if (!reader.errors.empty()) return 1;

  const std::string outDir = paths::withTrailingSeparator(outFolder);
  std::error_code ec;
  fs::create_directories(outDir + launcher::kBrandingFolder, ec);
  if (ec) {
    err << outDir << ": cannot be made: " << ec.message() << "\n";
    return 1;
  }
  // The tests, each into its numbered folder; their titles become the list's names.
  std::string list;
  for (size_t i = 0; i < p.tests.size(); ++i) {
    const std::string folder = outDir + std::to_string(i + 1);
    std::ostringstream built;
    // buildCommand's normal output is discarded, while its errors go to err. The first test that
    // fails ends the command and leaves behind the folders already built.
    if (buildCommand((base / p.tests[i]).string(), folder, built, err) != 0) {
      err << packagePath << ": test " << i + 1 << " (" << p.tests[i] << ") could not be built\n";
      return 1;
    }
    // The list name is the title in the first record of the built Test.dat. If that record cannot
    // be read, the test's path as given in the package is used.
    const auto header = RecordFile(folder + "/Test.dat", layout::header::kLength).read(1);
    list += launcher::encodeTestListRecord(header ? decodeHeader(*header).appearance.title : p.tests[i]);
  }
  // The branding files, byte for byte.
  size_t copied = 0;
  if (!p.branding.empty()) {
    // Only regular files directly inside the branding folder are copied. If the folder cannot be
    // opened, ec is set and nothing is copied.
    for (const auto& entry : fs::directory_iterator(base / p.branding, ec)) {
      if (!entry.is_regular_file()) continue;
      const std::string name = entry.path().filename().string();
      if (!paths::copyFileAtomic(entry.path().string(), outDir + launcher::kBrandingFolder + "/" + name)) {
        err << outDir << "dep/" << name << ": cannot be written\n";
        return 1;
      }
      ++copied;
    }
  }
  // The three files are written in order, and the chain stops at the first failure. The config
  // file goes into the branding folder, named after the prefix.
  const bool ok = paths::writeFileAtomic(outDir + launcher::kTestListFile, list) &&
                  paths::writeFileAtomic(outDir + launcher::kWindowTextsFile,
                                         launcher::encodeWindowTexts({p.title, p.notice})) &&
                  paths::writeFileAtomic(outDir + launcher::kBrandingFolder + "/" + p.prefix + "_cfg.txt", configText(p));
  if (!ok) {
    err << outDir << ": the package files cannot be written\n";
    return 1;
  }
  out << "wrote " << outDir << " (" << p.tests.size() << " tests, " << copied << " branding files, " << p.links.size()
      << " links)\n";
  return 0;
}

}  // namespace quiz::testmaker
