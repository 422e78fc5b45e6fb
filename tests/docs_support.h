#pragma once
// Checks of the manual against the programs: the synopsis of a program in
// docs/cli.md and in its manual page must be the usage lines of its --help,
// every option of --help must be described in both, and man must read the
// page without a warning.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace vantrel::test {

struct ProgramRun {
  int status = -1;
  std::string out, err;
};

// Runs a shell command line, capturing both outputs.
inline ProgramRun RunCommand(const std::string& command) {
  const std::filesystem::path dir = FreshDir("docs-capture");
  const std::string line = command + " >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
  const int raw = std::system(line.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir / "out"), ReadFile(dir / "err")};
}

inline std::string CollapseSpaces(const std::string& text) {
  std::istringstream words(text);
  std::string word, out;
  while (words >> word) out += (out.empty() ? "" : " ") + word;
  return out;
}

// The forms of a synopsis: each starts with a line whose first word is the
// program; the lines after it continue it. Spacing does not count.
inline std::vector<std::string> SynopsisForms(const std::vector<std::string>& lines, const std::string& program) {
  std::vector<std::string> forms;
  for (const std::string& line : lines) {
    const std::string words = CollapseSpaces(line);
    if (words.empty()) continue;
    if (forms.empty() || words == program || words.rfind(program + " ", 0) == 0)
      forms.push_back(words);
    else
      forms.back() += " " + words;
  }
  return forms;
}

// The usage lines of --help: "usage: " and the lines indented further than
// the description's two spaces.
inline std::vector<std::string> UsageForms(const std::string& help, const std::string& program) {
  std::vector<std::string> lines;
  bool inUsage = false;
  for (const std::string& line : SplitLines(help)) {
    if (line.rfind("usage: ", 0) == 0) {
      inUsage = true;
      lines.push_back(line.substr(7));
    } else if (inUsage && line.rfind("   ", 0) == 0) {
      lines.push_back(line);
    } else if (inUsage) {
      break;
    }
  }
  return SynopsisForms(lines, program);
}

// The fenced block after "<!-- synopsis of PROGRAM" in a Markdown page.
inline std::vector<std::string> MarkdownSynopsis(const std::string& page, const std::string& program) {
  const std::size_t mark = page.find("<!-- synopsis of " + program + ":");
  if (mark == std::string::npos) return {};
  const std::size_t open = page.find("```\n", mark);
  const std::size_t close = page.find("\n```", open + 4);
  if (open == std::string::npos || close == std::string::npos) return {};
  return SynopsisForms(SplitLines(page.substr(open + 4, close - open - 3)), program);  // with its line end
}

// roff text as man shows it, for the comparisons: font changes dropped,
// escaped hyphens plain.
inline std::string PlainRoff(std::string text) {
  text = std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
  text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
  return text;
}

// The SYNOPSIS section of a manual page.
inline std::vector<std::string> ManSynopsis(const std::string& page, const std::string& program) {
  std::vector<std::string> lines;
  bool inSynopsis = false;
  for (const std::string& line : SplitLines(page)) {
    if (line.rfind(".SH", 0) == 0) {
      if (inSynopsis) break;
      inSynopsis = line.find("SYNOPSIS") != std::string::npos;
    } else if (inSynopsis && !line.empty() && line[0] != '.') {
      lines.push_back(PlainRoff(line));
    }
  }
  return SynopsisForms(lines, program);
}

// The long options --help names ("--format", "--follow-idle", ...).
inline std::set<std::string> LongOptions(const std::string& help) {
  std::set<std::string> options;
  const std::regex option(R"((^|[\s\[|(,])(--[a-z]([a-z-]*[a-z])?))");
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator(); ++it)
    options.insert((*it)[2]);
  return options;
}

// The documented synopses of program agree with its --help, and every option
// of --help is described in docs/cli.md (and in the manual page, when there
// is one).
inline void ExpectDocsMatchHelp(const std::string& program, const std::string& binary, bool hasManPage) {
  const std::filesystem::path source(VANTREL_SOURCE_DIR);
  const ProgramRun help = RunCommand("'" + binary + "' --help");
  ASSERT_EQ(help.status, 0) << help.err;
  const std::vector<std::string> usage = UsageForms(help.out, program);
  ASSERT_FALSE(usage.empty()) << help.out;
  const std::string cli = ReadFile(source / "docs/cli.md");
  EXPECT_EQ(MarkdownSynopsis(cli, program), usage) << "docs/cli.md: the synopsis of " << program;
  const std::set<std::string> options = LongOptions(help.out);
  EXPECT_GE(options.size(), 3u);
  for (const std::string& option : options)
    EXPECT_NE(cli.find("`" + option), std::string::npos) << "docs/cli.md does not describe " << option;
  if (!hasManPage) return;
  const std::filesystem::path manPage = source / "man" / (program + ".1");
  const std::string page = ReadFile(manPage);
  ASSERT_FALSE(page.empty()) << manPage;
  EXPECT_EQ(ManSynopsis(page, program), usage) << manPage << ": the synopsis";
  // The page's title line names the program's version.
  const ProgramRun version = RunCommand("'" + binary + "' --version");
  std::smatch number;
  ASSERT_TRUE(std::regex_search(version.out, number, std::regex(R"(\d+\.\d+\.\d+)"))) << version.out;
  EXPECT_NE(SplitLines(page).front().find("\"vantrel " + number.str() + "\""), std::string::npos)
      << manPage << ": the version in its .TH line";
  const std::string plain = PlainRoff(page);
  for (const std::string& option : options)
    EXPECT_NE(plain.find(option), std::string::npos) << manPage << " does not describe " << option;
  // man reads the page without a warning (man-db and groff-base).
  const ProgramRun man = RunCommand("man --warnings -E UTF-8 -l '" + manPage.string() + "'");
  EXPECT_EQ(man.status, 0) << "man could not show " << manPage
                           << " (make deps installs man-db and groff-base): " << man.err;
  EXPECT_EQ(man.err, "") << manPage;
  EXPECT_NE(man.out.find("SYNOPSIS"), std::string::npos);
}

}  // namespace vantrel::test
