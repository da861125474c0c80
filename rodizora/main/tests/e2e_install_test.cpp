// The program as a user meets it after a build or an install: a fresh account with no registry,
// the program run from an install prefix with the build tree out of sight, a copied item pasted
// into other programs (read back from the X clipboard as PNG and SVG), and a page printed to the
// print service's queue named "PDF".
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "rodizora/main/tests/e2e.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Runs a shell command; its exit status, its standard output in *out.
int Shell(const std::string& command, std::string* out = nullptr) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  const int status = ::pclose(pipe);
  if (out) *out = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HaveTool(const std::string& name) { return Shell("command -v " + name + " >/dev/null 2>&1") == 0; }

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The pixels of a picture, 0xRRGGBB, row by row.
struct Picture {
  int w = 0, h = 0;
  std::vector<Rgb> pixels;
  // Columns that hold a dark pixel (a trace crossing the picture holds one in most).
  int DarkColumns() const {
    int columns = 0;
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) {
        const Rgb c = pixels[static_cast<std::size_t>(y) * w + x];
        if (Red(c) < 90 && Green(c) < 90 && Blue(c) < 90) {
          ++columns;
          break;
        }
      }
    return columns;
  }
};

std::uint32_t Be32(const std::string& b, std::size_t at) {
  return std::uint32_t(std::uint8_t(b[at])) << 24 | std::uint32_t(std::uint8_t(b[at + 1])) << 16 |
         std::uint32_t(std::uint8_t(b[at + 2])) << 8 | std::uint8_t(b[at + 3]);
}

// An 8-bit RGB or RGBA PNG without interlacing (what Qt and rsvg-convert write); empty otherwise.
Picture DecodePng(const std::string& png) {
  Picture p;
  if (png.size() < 33 || png.compare(1, 3, "PNG") != 0) return p;
  int channels = 0;
  std::string packed;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = Be32(png, at);
    if (at + 12 + length > png.size()) return {};
    const std::string type = png.substr(at + 4, 4);
    if (type == "IHDR") {
      p.w = static_cast<int>(Be32(png, at + 8));
      p.h = static_cast<int>(Be32(png, at + 12));
      const int depth = std::uint8_t(png[at + 16]), colour = std::uint8_t(png[at + 17]), interlace = std::uint8_t(png[at + 20]);
      channels = colour == 2 ? 3 : colour == 6 ? 4 : 0;
      if (depth != 8 || interlace != 0 || channels == 0 || p.w <= 0 || p.h <= 0 || p.w > 20000 || p.h > 20000) return {};
    } else if (type == "IDAT") {
      packed += png.substr(at + 8, length);
    }
    at += 12 + length;
  }
  const std::size_t stride = static_cast<std::size_t>(p.w) * channels;
  std::string raw((stride + 1) * p.h, '\0');
  uLongf size = raw.size();
  if (channels == 0 || uncompress(reinterpret_cast<Bytef*>(raw.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                                  packed.size()) != Z_OK || size != raw.size())
    return {};
  std::vector<std::uint8_t> rows(stride * p.h), prior(stride, 0);
  for (int y = 0; y < p.h; ++y) {
    const int filter = std::uint8_t(raw[(stride + 1) * y]);
    const auto* in = reinterpret_cast<const std::uint8_t*>(raw.data()) + (stride + 1) * y + 1;
    std::uint8_t* row = rows.data() + stride * y;
    for (std::size_t i = 0; i < stride; ++i) {
      const int a = i >= std::size_t(channels) ? row[i - channels] : 0, b = prior[i],
                c = i >= std::size_t(channels) ? prior[i - channels] : 0;
      int predicted = 0;
      if (filter == 1) predicted = a;
      else if (filter == 2) predicted = b;
      else if (filter == 3) predicted = (a + b) / 2;
      else if (filter == 4) {
        const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[i] = static_cast<std::uint8_t>(in[i] + predicted);
    }
    std::copy(row, row + stride, prior.begin());
  }
  p.pixels.resize(static_cast<std::size_t>(p.w) * p.h);
  for (std::size_t i = 0; i < p.pixels.size(); ++i) {
    const std::uint8_t* px = rows.data() + i * channels;
    // Transparent pixels count as the white paper behind them.
    const int alpha = channels == 4 ? px[3] : 255;
    const auto over = [alpha](int v) { return (v * alpha + 255 * (255 - alpha)) / 255; };
    p.pixels[i] = Rgb(over(px[0])) << 16 | Rgb(over(px[1])) << 8 | Rgb(over(px[2]));
  }
  return p;
}

// A binary PPM (pdftoppm's output); empty otherwise.
Picture DecodePpm(const std::string& ppm) {
  Picture p;
  std::istringstream in(ppm);
  std::string magic;
  int max = 0;
  if (!(in >> magic >> p.w >> p.h >> max) || magic != "P6" || max != 255 || p.w <= 0 || p.h <= 0) return {};
  in.get();
  const std::size_t start = static_cast<std::size_t>(in.tellg());
  if (ppm.size() < start + 3ull * p.w * p.h) return {};
  p.pixels.resize(static_cast<std::size_t>(p.w) * p.h);
  for (std::size_t i = 0; i < p.pixels.size(); ++i)
    p.pixels[i] = Rgb(std::uint8_t(ppm[start + 3 * i])) << 16 | Rgb(std::uint8_t(ppm[start + 3 * i + 1])) << 8 |
                  std::uint8_t(ppm[start + 3 * i + 2]);
  return p;
}

// The build tree: the program lies in its bin/.
std::string BuildDir() { return fs::path(E2E_RODIZORA).parent_path().parent_path().string(); }

class E2eInstall : public E2eTest {
 protected:
  // A fresh account: the registry the fixture filled is emptied.
  void ForgetRegistry() {
    for (const auto& entry : fs::directory_iterator(SandboxDir() + "/registry")) fs::remove_all(entry.path());
  }
  // The page's drawn pixels: the trace and its axis inside the main window.
  void ExpectSamplePage(const XWindow& main, const std::string& step) {
    EXPECT_NE(main.title.find("ethyl_acetate_fid.dx"), std::string::npos) << main.title;
    const Shot& shot = Step(step);
    EXPECT_GT(shot.CountDark(main.box.Inset(4)), 5000) << "no trace on the page";
  }
  // xclip on the suite's display.
  std::string Xclip(const std::string& arguments, int* status = nullptr) {
    std::string out;
    const int rc = Shell("DISPLAY=" + x().DisplayName() + " xclip -selection clipboard " + arguments + " 2>/dev/null", &out);
    if (status) *status = rc;
    return out;
  }
};

TEST_F(E2eInstall, AFreshAccountOpensTheSampleWithNoSetUpStep) {
  ForgetRegistry();
  ASSERT_TRUE(StartProgram({Sample()}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  ExpectSamplePage(*main, "fresh account");
}

TEST_F(E2eInstall, TheInstalledProgramOpensTheSampleWithTheBuildTreeOutOfSight) {
  if (!HaveTool("cmake")) GTEST_SKIP() << "cmake is not on the PATH";
  // The prefix lies outside the build tree, which is hidden below.
  char folder[] = "/tmp/kedrus-install-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string prefix = folder;
  struct RemovePrefix {
    std::string path;
    ~RemovePrefix() {
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  } removePrefix{prefix};
  std::string out;
  ASSERT_EQ(Shell("cmake --install " + Quote(BuildDir()) + " --prefix " + Quote(prefix) + " 2>&1", &out), 0) << out;
  if (HaveTool("desktop-file-validate")) {
    EXPECT_EQ(Shell("desktop-file-validate " + Quote(prefix + "/share/applications/rodizora.desktop") + " 2>&1", &out), 0)
        << out;
  }
  ForgetRegistry();
  // The build tree is hidden from the program by an empty folder mounted over it in a mount
  // namespace of its own (which takes a root account); elsewhere it runs beside the tree.
  const std::string empty = SandboxDir() + "/empty";
  fs::create_directories(empty);
  const bool hide = ::geteuid() == 0 && HaveTool("unshare") && Shell("unshare --mount true") == 0;
  const std::string program = prefix + "/bin/rodizora";
  const std::string command = hide ? "mount --bind " + Quote(empty) + " " + Quote(BuildDir()) + " && exec " + Quote(program) +
                                         " " + Quote(Sample())
                                   : "exec " + Quote(program) + " " + Quote(Sample());
  std::vector<std::string> env;
  for (const auto& [name, value] : Env()) env.push_back(name + "=" + value);
  for (const char* keep : {"PATH", "XDG_RUNTIME_DIR"})
    if (const char* v = std::getenv(keep)) env.push_back(std::string(keep) + "=" + v);
  Program installed(hide ? "/usr/bin/unshare" : "/bin/sh",
                    hide ? std::vector<std::string>{"--mount", "sh", "-c", command} : std::vector<std::string>{"-c", command},
                    env, SandboxDir() + "/installed.log");
  const auto main = MainWindow(60000);
  ASSERT_TRUE(main) << "the installed program showed no main window; see " << SandboxDir() << "/installed.log";
  EXPECT_TRUE(XSession::WaitUntil([this] { return !LogoWindow(); }, 10000)) << "the start logo stayed up";
  ExpectSamplePage(*main, hide ? "installed, build hidden" : "installed");
  // The registry the program made names the installed modules.
  // (With the tree hidden, what the program wrote below it went into the empty folder instead.)
  const std::string registry =
      (hide ? empty + "/" + fs::relative(SandboxDir(), BuildDir()).string() : SandboxDir()) + "/registry";
  const std::string hive = ReadAll(registry + "/HKEY_LOCAL_MACHINE.hive");
  EXPECT_NE(hive.find(prefix + "/lib/kedrus/libnelvar.so"), std::string::npos);
  EXPECT_EQ(hive.find(BuildDir() + "/bin/libnelvar.so"), std::string::npos);
  installed.Stop();
}

TEST_F(E2eInstall, ACopiedItemReachesOtherProgramsAsPngAndSvg) {
  if (!HaveTool("xclip")) GTEST_SKIP() << "xclip is not installed (scripts/setup installs it)";
  ASSERT_TRUE(StartProgram({Sample()}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  Step("opened");
  const Box page{main->box.x + 8, main->box.y + 120, main->box.w - 16, main->box.h - 160};
  x().Click(page.CenterX(), page.CenterY());
  x().Key("ctrl+c");
  std::string targets;
  ASSERT_TRUE(XSession::WaitUntil(
      [&] {
        targets = Xclip("-t TARGETS -o");
        return targets.find("image/png") != std::string::npos;
      },
      10000))
      << "the clipboard offers " << targets;
  EXPECT_NE(targets.find("image/svg+xml"), std::string::npos) << targets;
  EXPECT_NE(targets.find("image/x-emf"), std::string::npos) << targets;
  Step("copied");

  int status = -1;
  const std::string png = Xclip("-t image/png -o", &status);
  ASSERT_EQ(status, 0);
  std::ofstream(SandboxDir() + "/copied.png", std::ios::binary) << png;
  const Picture raster = DecodePng(png);
  ASSERT_GT(raster.w, 0) << "no PNG came";
  // At least screen resolution: the item is a page wide (over 250 mm), 96 pixels an inch.
  EXPECT_GE(raster.w, 900);
  EXPECT_GT(raster.DarkColumns(), raster.w / 2) << "no trace across the PNG picture";

  const std::string svg = Xclip("-t image/svg+xml -o", &status);
  ASSERT_EQ(status, 0);
  ASSERT_NE(svg.find("<svg"), std::string::npos) << svg.substr(0, 200);
  const std::string svgFile = SandboxDir() + "/copied.svg", drawn = SandboxDir() + "/copied-svg.png";
  std::ofstream(svgFile, std::ios::binary) << svg;
  if (!HaveTool("rsvg-convert")) GTEST_SKIP() << "rsvg-convert is not installed: the SVG picture was not drawn";
  ASSERT_EQ(Shell("rsvg-convert -w 1200 -b white -o " + Quote(drawn) + " " + Quote(svgFile)), 0);
  const Picture vector = DecodePng(ReadAll(drawn));
  ASSERT_GT(vector.w, 0);
  EXPECT_GT(vector.DarkColumns(), vector.w / 2) << "no trace across the SVG picture";
}

// A CUPS server of the test's own, on a socket in a short folder, with one queue "PDF" whose
// printer is cups-pdf; the clients it is given reach it through $CUPS_SERVER.
class PrivateCups {
 public:
  explicit PrivateCups(const std::string& log) {
    char folder[] = "/tmp/kedrus-cups-XXXXXX";
    if (!::mkdtemp(folder)) return;
    dir_ = folder;
    ::chmod(dir_.c_str(), 0755);
    for (const char* sub : {"conf", "spool", "cache", "state", "tmp", "log"}) fs::create_directories(dir_ + "/" + sub);
    ::chmod((dir_ + "/tmp").c_str(), 01777);
    socket_ = dir_ + "/cups.sock";
    std::ofstream(dir_ + "/conf/cupsd.conf") << "Listen " << socket_ << "\nBrowsing No\nWebInterface No\nLogLevel info\n"
                                             << "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n"
                                             << "</Location>\n";
    std::ofstream(dir_ + "/conf/cups-files.conf")
        << "ServerRoot " << dir_ << "/conf\nRequestRoot " << dir_ << "/spool\nCacheDir " << dir_ << "/cache\nStateDir "
        << dir_ << "/state\nTempDir " << dir_ << "/tmp\nErrorLog " << dir_ << "/log/error_log\nAccessLog " << dir_
        << "/log/access_log\nPageLog " << dir_ << "/log/page_log\nUser lp\nGroup lp\nSystemGroup root\n";
    server_ = std::make_unique<Program>("/usr/sbin/cupsd",
                                        std::vector<std::string>{"-f", "-c", dir_ + "/conf/cupsd.conf", "-s",
                                                                 dir_ + "/conf/cups-files.conf"},
                                        std::vector<std::string>{"PATH=/usr/sbin:/usr/bin:/sbin:/bin"}, log);
    const std::string client = "CUPS_SERVER=" + Quote(socket_) + " ";
    // lpstat -r succeeds whether or not the scheduler runs: what it says tells.
    const auto running = [&] {
      return Shell(client + "LC_ALL=C lpstat -r 2>/dev/null | grep -qx 'scheduler is running'") == 0;
    };
    ok_ = XSession::WaitUntil(running, 15000) &&
          Shell(client + "lpadmin -p PDF -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -E >/dev/null 2>&1") == 0 &&
          Shell(client + "lpadmin -d PDF >/dev/null 2>&1") == 0;
  }
  ~PrivateCups() {
    server_.reset();
    if (!dir_.empty()) {
      std::error_code ec;
      fs::remove_all(dir_, ec);
    }
  }
  bool Ok() const { return ok_; }
  const std::string& Socket() const { return socket_; }

 private:
  std::string dir_, socket_;
  std::unique_ptr<Program> server_;
  bool ok_ = false;
};

// Where cups-pdf writes a user's files: "Out" of its configuration, ${HOME} that user's home.
std::string CupsPdfOutput() {
  std::string out = "${HOME}/PDF";
  std::ifstream conf("/etc/cups/cups-pdf.conf");
  for (std::string line; std::getline(conf, line);)
    if (line.rfind("Out ", 0) == 0) out = line.substr(4);
  const passwd* user = ::getpwuid(::getuid());
  const std::string home = user && user->pw_dir ? user->pw_dir : "/root";
  if (const std::size_t at = out.find("${HOME}"); at != std::string::npos) out.replace(at, 7, home);
  return out;
}

std::set<std::string> PdfFiles(const std::string& dir) {
  std::set<std::string> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.path().extension() == ".pdf") files.insert(entry.path().string());
  return files;
}

TEST_F(E2eInstall, APagePrintsToTheQueueNamedPdf) {
  for (const char* file : {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/lib/cups/backend/cups-pdf",
                           "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"})
    if (!fs::exists(file)) GTEST_SKIP() << file << " is not installed (scripts/setup installs cups and cups-pdf)";
  if (::geteuid() != 0) GTEST_SKIP() << "a CUPS server of the test's own runs the cups-pdf printer only as root";
  if (!HaveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed (scripts/setup installs poppler-utils)";
  PrivateCups cups(SandboxDir() + "/cupsd.log");
  ASSERT_TRUE(cups.Ok()) << "the CUPS server or its queue did not start; see " << SandboxDir() << "/cupsd.log";
  // cups-pdf names its file after the job's title, the document's name (cleaned of characters it
  // does not keep in names, a job number after it): the file whose name starts with it.
  const std::string output = CupsPdfOutput();
  const auto named = [&] {
    std::vector<std::string> files;
    for (const std::string& file : PdfFiles(output))
      if (fs::path(file).filename().string().rfind("printed-page", 0) == 0) files.push_back(file);
    return files;
  };
  std::error_code ec;
  for (const std::string& stale : named()) fs::remove(stale, ec);

  Env()["CUPS_SERVER"] = cups.Socket();
  const std::string sample = SampleCopy("printed-page.dx");
  ASSERT_TRUE(StartProgram({sample}));
  const auto main = MainWindow();
  ASSERT_TRUE(main);
  Step("opened");
  const Box page{main->box.x + 8, main->box.y + 120, main->box.w - 16, main->box.h - 160};
  x().Click(page.CenterX(), page.CenterY());
  x().Key("ctrl+p");
  const auto dialog = x().WaitForWindow("Print", 30000);
  if (!dialog) StepNow("no print dialog");
  ASSERT_TRUE(dialog) << "Ctrl+P opened no print dialog";
  Step("print dialog");
  // The queue "PDF" is the system's default and so the dialog's printer: Return prints to it.
  x().Key("Return");
  EXPECT_TRUE(x().WaitForNoWindow("Print", 10000));
  std::string printed;
  const bool arrived = XSession::WaitUntil(
      [&] {
        for (const std::string& file : named()) {
          std::error_code missing;
          if (fs::file_size(file, missing) > 0 && !missing) printed = file;
        }
        return !printed.empty();
      },
      60000);
  Step("printed");
  EXPECT_FALSE(x().FindWindow("KEDRUS Rodizora") && x().Windows().back().title != x().FindWindow("KEDRUS Rodizora")->title)
      << "a message came up: " << x().Windows().back().title;
  ASSERT_TRUE(arrived) << "no PDF named after the document in " << output << ": "
                       << ::testing::PrintToString(PdfFiles(output)) << "; see " << SandboxDir() << "/rodizora.log";
  // The page in cups-pdf's file: the trace across it.
  const std::string base = SandboxDir() + "/printed";
  ASSERT_EQ(Shell("pdftoppm -r 40 -singlefile " + Quote(printed) + " " + Quote(base) + " 2>/dev/null"), 0);
  const Picture paper = DecodePpm(ReadAll(base + ".ppm"));
  fs::copy_file(printed, base + ".pdf", fs::copy_options::overwrite_existing, ec);
  fs::remove(printed);
  ASSERT_GT(paper.w, 0);
  EXPECT_GT(paper.DarkColumns(), paper.w / 2) << "no trace on the printed page";
}

}  // namespace
}  // namespace e2e
