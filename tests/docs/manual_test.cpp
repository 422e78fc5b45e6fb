// The manual agrees with the programs: synopses and options of docs/cli.md and
// the manual pages against --help, and the pages read by man without a warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "docs_support.h"

namespace vantrel::test {
namespace {

TEST(Manual, DecodeSynopsisAndOptionsAreThoseOfItsHelp) {
  ExpectDocsMatchHelp("vantrel-decode", VANTREL_DECODE_BIN, /*hasManPage=*/true);
}

// The generator is not installed: it has no manual page, but docs/cli.md
// describes it all the same.
TEST(Manual, GeneratorSynopsisAndOptionsAreThoseOfItsHelp) {
  ExpectDocsMatchHelp("vantrel-gen", VANTREL_GEN_BIN, /*hasManPage=*/false);
}

// The report shown in docs/pass-quality.md is what the program says of the
// example pass with faults, which the generator's command there writes.
TEST(Manual, PassQualityExampleIsTheProgramsReport) {
  const std::filesystem::path source(VANTREL_SOURCE_DIR);
  const ProgramRun report =
      RunCommand("cd '" + (source / "examples").string() + "' && '" VANTREL_DECODE_BIN "' --quality pass-faults.log");
  ASSERT_EQ(report.status, 0) << report.err;
  ASSERT_NE(report.out.find("frames missing"), std::string::npos);
  EXPECT_NE(ReadFile(source / "docs/pass-quality.md").find("```\n" + report.out + "```\n"), std::string::npos)
      << report.out;
  const std::filesystem::path made = FreshDir("pass-faults") / "pass-faults.log";
  const ProgramRun gen = RunCommand("'" VANTREL_GEN_BIN
                                    "' --seed 3 --frames 480 --second-satellite-every 8 --drop 0.03 "
                                    "--duplicate 0.02 --corrupt 0.02 --reset 0.004 --log '" +
                                    made.string() + "'");
  ASSERT_EQ(gen.status, 0) << gen.err;
  EXPECT_EQ(ReadFile(made), ReadFile(source / "examples/pass-faults.log"));
}

// The comparison itself: forms split where the program's name starts a line,
// spacing and roff's font changes left out; a changed option is a difference.
TEST(Manual, SynopsisFormsOfHelpMarkdownAndRoff) {
  const std::string help =
      "usage: prog [--a] FILE...\n"
      "            [--b N]\n"
      "       prog --c FILE\n"
      "  Does things.\n"
      "       prog --not-usage\n";
  const std::vector<std::string> forms = {"prog [--a] FILE... [--b N]", "prog --c FILE"};
  EXPECT_EQ(UsageForms(help, "prog"), forms);
  EXPECT_EQ(MarkdownSynopsis("text\n<!-- synopsis of prog: x -->\n```\nprog [--a]   FILE...\n     [--b N]\n"
                             "prog --c FILE\n```\n",
                             "prog"),
            forms);
  EXPECT_EQ(ManSynopsis(".TH PROG 1\n.SH SYNOPSIS\n.nf\n\\fBprog\\fR [\\-\\-a] FILE...\n  [\\-\\-b N]\n"
                        "\\fBprog\\fR \\-\\-c FILE\n.fi\n.SH DESCRIPTION\nprog [--d]\n",
                        "prog"),
            forms);
  EXPECT_NE(ManSynopsis(".SH SYNOPSIS\n\\fBprog\\fR [\\-\\-a] FILE...\n\\fBprog\\fR \\-\\-c FILE\n", "prog"), forms);
  EXPECT_TRUE(MarkdownSynopsis("no mark\n```\nprog\n```\n", "prog").empty());
  EXPECT_EQ(LongOptions(help), (std::set<std::string>{"--a", "--b", "--c", "--not-usage"}));
}

}  // namespace
}  // namespace vantrel::test
