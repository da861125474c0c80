// Hostile and broken data sets: missing and truncated files, absurd sizes, parameter files
// without the labels the reader needs. Each gives a clean failure or a record with what is
// there; the truncation sweeps feed every prefix of each file of a data set to the readers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/directory.h"
#include "platform/base/file.h"
#include "bruker_test_folder.h"
#include "spectrum/convert/nmr/bruker.h"
#include "spectrum/convert/tests/truncation_sweep.h"

using namespace bruker_test;

namespace {

std::vector<double> Ramp(int n, double scale) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) {
    const int fromThird = i - n / 3;
    v.push_back(fromThird * scale);
  }
  return v;
}

// A 1D experiment: TD 64 (32 points) of big-endian integers, SI 64 of little-endian doubles.
Experiment Standard(bool twoD = false) {
  Experiment e;
  e.twoD = twoD;
  e.acqus = {{"BYTORDA", "1"}, {"DTYPA", "0"}, {"TD", "64"}, {"SW_h", "5000"}, {"SFO1", "500"}};
  e.fid = Encode(Ramp(64, 1000.0), Type::Int32, true);
  // Two rows of 256 bytes each, padded to 1024 bytes, then a third row without padding.
  std::string row = Encode(Ramp(64, 3.0), Type::Int32, true);
  e.ser = row + std::string(1024 - row.size(), '\0') + row + std::string(1024 - row.size(), '\0') + row;
  Experiment::Processing p;
  p.procs = {{"BYTORDP", "0"}, {"DTYPP", "2"}, {"SI", "64"}, {"OFFSET", "10"}};
  p.r1 = Encode(Ramp(64, 0.5), Type::Float64, false);
  p.i1 = Encode(Ramp(64, -0.5), Type::Float64, false);
  p.intrng = "header one\nheader two\n8.0 7.0\n3.0 2.0\n";
  p.title = "Sweep sample\n";
  e.processings.push_back(p);
  return e;
}

struct Outcome {
  bool ok1d = false, ok2d = false;
  CSpcData d1, d2;
  SpcFailure unread1d, unread2d;  // what the reads left out
};

Outcome ReadBoth(const std::string& path) {
  Outcome o;
  CNmrConvertXWinNmr one(6);
  CNmr2dConvertXWinNmr two(2);
  COrvFile folder(path);
  one.Detect(&folder);
  two.Detect(&folder);
  o.ok1d = convert_test::ReadSayingWhy(one, path, &o.d1);
  o.ok2d = convert_test::ReadSayingWhy(two, path, &o.d2);
  o.unread1d = one.GetUnread();
  o.unread2d = two.GetUnread();
  return o;
}

// Sweeps every prefix of file rel (a path inside the data set) of a fresh data set.
void SweepFile(const std::string& set, const Experiment& e, const std::string& rel,
               const std::function<void(std::size_t length, const Outcome&)>& check, std::size_t step = 1,
               const std::string& suffix = "") {
  const std::string root = convert_test::ScratchDir("sweep");
  const std::string path = WriteDataSet(set, {e}, "Parameter Values", root);
  const std::string bytes = convert_test::ReadAll(plat::joinPath(path, rel)) + suffix;
  ASSERT_FALSE(bytes.empty()) << rel;
  convert_test::SweepPrefixes(set + "/" + rel, bytes,
                              [&](const std::string&, COrvFile&, std::size_t length) { check(length, ReadBoth(path)); },
                              step);
}

TEST(BrukerTruncation, Acqus) {
  SweepFile("t_acqus", Standard(), "1/acqus", [](std::size_t, const Outcome& o) {
    // Without its END label the file is not read; with it every point is there.
    if (o.ok1d) {
      EXPECT_EQ(o.d1.fid().size(), 32u);
      EXPECT_EQ(o.d1.spectrum().size(), 64u);
    }
  }, 2, "\n$$ written after the end\n");
}

// A damaged file is left out, and the read says which while it gives what the others hold.
TEST(BrukerTruncation, FidSpectrumAndImaginaryPart) {
  SweepFile("t_fid", Standard(), "1/fid", [](std::size_t, const Outcome& o) {
    ASSERT_TRUE(o.ok1d);
    EXPECT_TRUE(o.d1.fid().empty());
    EXPECT_EQ(o.d1.spectrum().size(), 64u);
    EXPECT_EQ(o.unread1d.file, "fid") << o.unread1d.Describe();
  }, 3);
  SweepFile("t_1r", Standard(), "1/pdata/1/1r", [](std::size_t, const Outcome& o) {
    ASSERT_TRUE(o.ok1d);
    EXPECT_TRUE(o.d1.spectrum().empty());
    EXPECT_EQ(o.d1.nDomain, SpcDomain::Fid);
    EXPECT_EQ(o.d1.fid().size(), 32u);
    EXPECT_EQ(o.unread1d.file, "1r") << o.unread1d.Describe();
  }, 7);
  SweepFile("t_1i", Standard(), "1/pdata/1/1i", [](std::size_t, const Outcome& o) {
    ASSERT_TRUE(o.ok1d);
    ASSERT_EQ(o.d1.spectrum().size(), 64u);
    EXPECT_EQ(o.d1.spectrum()[0].im, 0.0f);
    EXPECT_EQ(o.d1.spectrum()[0].re, -21 * 0.5f);
    EXPECT_EQ(o.unread1d.file, "1i") << o.unread1d.Describe();
  }, 7);
  // The whole data set reads whole; so does one without a processed spectrum at all.
  const std::string root = convert_test::ScratchDir("whole");
  Experiment fidOnly = Standard();
  fidOnly.processings.clear();
  for (const Experiment& e : {Standard(), fidOnly}) {
    const Outcome o = ReadBoth(WriteDataSet("whole", {e}, "Parameter Values", root));
    EXPECT_TRUE(o.ok1d);
    EXPECT_TRUE(o.unread1d.empty()) << o.unread1d.Describe();
  }
}

TEST(BrukerBadInput, AcquisitionValuesNoSpectrometerWritesFailTheRead) {
  // With a byte order of -1 a real data set would be decoded as noise; without a frequency or a
  // width there is no axis.
  const struct {
    const char* label;
    const char* value;
    const char* says;
  } cases[] = {{"BYTORDA", "-1", "BYTORDA=-1 is no byte order (0 or 1), in acqus"},
               {"SW_h", "nan", "SW_h=nan is no sweep width, in acqus"},
               {"SFO1", "0", "SFO1=0 is no frequency, in acqus"}};
  const std::string root = convert_test::ScratchDir("garbage");
  for (const auto& c : cases)
    for (const bool twoD : {false, true}) {
      Experiment e = Standard(twoD);
      for (auto& [label, value] : e.acqus)
        if (label == c.label) value = c.value;
      const std::string name = std::string(c.label) + (twoD ? "-2d" : "-1d");
      const Outcome o = ReadBoth(WriteDataSet(name, {e}, "Parameter Values", root));
      EXPECT_FALSE(twoD ? o.ok2d : o.ok1d) << name;
      CNmrConvertXWinNmr one(6);
      CNmr2dConvertXWinNmr two(2);
      CSpcConvert& reader = twoD ? static_cast<CSpcConvert&>(two) : one;
      CSpcData data;
      EXPECT_FALSE(reader.Read(plat::joinPath(root, name), &data, 0)) << name;
      EXPECT_EQ(reader.GetFailure().Describe(), c.says) << name;
    }
}

TEST(BrukerBadInput, TheLoaderSaysWhichFileWasLeftOut) {
  const std::string path = WriteDataSet("partial", {Standard()}, "Parameter Values", convert_test::ScratchDir("partial"));
  ASSERT_TRUE(plat::writeFileAtomic(plat::joinPath(path, "1/fid"), "short"));
  CSpcData data;
  SpcFailure why;
  EXPECT_EQ(SpcLoadSpectrum(path, 0, &data, nullptr, &why), SpcLoadResult::Partial);
  EXPECT_EQ(why.file, "fid");
  EXPECT_EQ(data.spectrum().size(), 64u);
}

TEST(BrukerTruncation, SerRows) {
  SweepFile("t_ser", Standard(true), "1/ser", [](std::size_t length, const Outcome& o) {
    // Rows of 256 bytes at 0, 1024 and 2048: complete when their bytes are all there.
    const std::int32_t rows = length >= 2048 + 256 ? 3 : length >= 1024 + 256 ? 2 : length >= 256 ? 1 : 0;
    EXPECT_EQ(o.ok2d, rows > 0);
    EXPECT_EQ(o.d2.fid().size(), static_cast<std::size_t>(rows) * 32u);
    EXPECT_EQ(o.d2.params.GetValue("NSCANS").GetLong(), rows);
    // A row cut short after the whole ones is said.
    if (rows > 0) {
      EXPECT_EQ(o.unread2d.file, length > static_cast<std::size_t>(rows) * 1024 ? "ser" : "") << length;
    }
  }, 5);
}

TEST(BrukerTruncation, TextFiles) {
  SweepFile("t_procs", Standard(), "1/pdata/1/procs", [](std::size_t, const Outcome& o) {
    ASSERT_TRUE(o.ok1d);  // the FID is there whatever procs holds
    EXPECT_EQ(o.d1.fid().size(), 32u);
  }, 3);
  SweepFile("t_intrng", Standard(), "1/pdata/1/intrng", [](std::size_t length, const Outcome& o) {
    ASSERT_TRUE(o.ok1d);
    EXPECT_LE(o.d1.integrals.size(), 2u);
    for (const CSpcIntegral& r : o.d1.integrals) EXPECT_LT(r.to, 64u) << length;
  });
  SweepFile("t_title", Standard(), "1/pdata/1/title", [](std::size_t length, const Outcome& o) {
    ASSERT_TRUE(o.ok1d);
    const CSpcParam& last = o.d1.params[o.d1.params.size() - 1];
    EXPECT_EQ(last.name, "TITLE");
    EXPECT_EQ(last.value.GetString(), std::string("Sweep sample").substr(0, length));
  });
}

TEST(BrukerBadInput, MissingOrUnreadableAcqus) {
  Experiment e = Standard();
  const std::string path = WriteDataSet("no_acqus", {e});
  (void)plat::removeFile(plat::joinPath(path, "1/acqus"));  // gone already is as good
  EXPECT_FALSE(ReadBoth(path).ok1d);

  // A parameter file that is no JCAMP-DX at all, or lacks its END label.
  Write(plat::joinPath(path, "1/acqus"), std::string("\0\1\2binary", 9));
  EXPECT_FALSE(ReadBoth(path).ok1d);
  Write(plat::joinPath(path, "1/acqus"), "##TITLE= x\n##$TD= 64\n##$BYTORDA= 1\n");
  EXPECT_FALSE(ReadBoth(path).ok1d);
  // An acqus folder instead of a file.
  (void)plat::removeFile(plat::joinPath(path, "1/acqus"));  // gone already is as good
  EXPECT_TRUE(plat::makeDirectories(plat::joinPath(path, "1/acqus")));
  EXPECT_FALSE(ReadBoth(path).ok1d);
}

TEST(BrukerBadInput, SizesOfNoneOneAndAbsurd) {
  struct Case {
    const char* td;
    const char* si;
    std::size_t fidPoints;
    std::size_t specPoints;
  };
  const std::vector<Case> cases = {
      {"0", "64", 0, 64},          {"1", "64", 0, 64},        {"2", "1", 1, 1},
      {"-64", "-5", 0, 0},         {"2147483647", "2147483647", 0, 0},
      {"1e300", "99999999999", 0, 0}, {"64", "134217729", 32, 0},  {"text", "abc", 0, 0},
  };
  for (const Case& c : cases) {
    Experiment e = Standard();
    e.acqus[2] = {"TD", c.td};
    e.processings[0].procs[2] = {"SI", c.si};
    Outcome o = ReadBoth(WriteDataSet("sizes", {e}));
    EXPECT_EQ(o.d1.fid().size(), c.fidPoints) << c.td;
    EXPECT_EQ(o.d1.spectrum().size(), c.specPoints) << c.si;
    EXPECT_EQ(o.ok1d, c.fidPoints + c.specPoints > 0) << c.td << " " << c.si;
    EXPECT_LE(o.d2.fid().size(), 3u * 32u);
  }
}

TEST(BrukerBadInput, ParameterFilesWithoutTheNeededLabels) {
  Experiment e = Standard();
  e.acqus = {{"SFO1", "500"}};              // no TD, no byte order, no data type
  e.processings[0].procs = {{"OFFSET", "5"}};  // no SI
  Outcome o = ReadBoth(WriteDataSet("nolabels", {e}));
  EXPECT_FALSE(o.ok1d);
  EXPECT_FALSE(o.ok2d);
  EXPECT_TRUE(o.d1.fid().empty());
  EXPECT_TRUE(o.d1.integrals.empty());
  EXPECT_EQ(o.d2.params.GetValue("NSCANS").GetLong(), 0);
}

TEST(BrukerBadInput, ExperimentsThatAreNoExperiments) {
  // A folder of folders without parameter files: no experiment in it.
  const std::string root = plat::joinPath(convert_test::ScratchDir("bruker"), "not_a_set");
  (void)plat::removeTree(root);  // gone already is as good
  EXPECT_TRUE(plat::makeDirectories(plat::joinPath(root, "a/pdata/1")));
  EXPECT_TRUE(plat::makeDirectories(plat::joinPath(root, "b")));
  Write(plat::joinPath(root, "b/fid"), std::string(64, '\1'));
  Outcome o = ReadBoth(root);
  EXPECT_FALSE(o.ok1d);
  EXPECT_FALSE(o.ok2d);
  // An empty pdata folder: the experiment reads without processing files.
  Experiment e = Standard();
  e.processings.clear();
  const std::string path = WriteDataSet("empty_pdata", {e});
  EXPECT_TRUE(plat::makeDirectories(plat::joinPath(path, "1/pdata")));
  o = ReadBoth(path);
  EXPECT_TRUE(o.ok1d);
  EXPECT_EQ(o.d1.fid().size(), 32u);
}

}  // namespace
