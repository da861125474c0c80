#include "rodizora/main/tests/e2e.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "rodizora/main/tests/e2e_menus.h"
#include "rodizora/main/tests/e2e_screen.h"
#include "rodizora/main/tests/e2e_waits.h"

extern char** environ;

namespace e2e {

namespace fs = std::filesystem;

namespace {

// Spawns path with args and the environment env ("NAME=value"), output appended to log.
pid_t Spawn(const std::string& path, const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& log) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Our environment with the given values set on top.
std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& values) {
  std::vector<std::string> out;
  for (char** e = environ; e && *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    if (!values.count(name)) out.push_back(entry);
  }
  for (const auto& [name, value] : values) out.push_back(name + "=" + value);
  return out;
}

// Under the sanitizers the program is checked for memory errors but not for leaks at its end:
// on X the toolkit's D-Bus thread leaves its thread data behind now and then (about one start in
// a hundred, with no frame of ours to tell it by). The headless tests check the same libraries
// for leaks, without that thread.
std::string ProgramLeakOptions() {
  const char* given = std::getenv("LSAN_OPTIONS");
  return std::string(given && *given ? std::string(given) + ":" : "") + "detect_leaks=0";
}

std::string SafeName(std::string name) {
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') c = '_';
  return name;
}

}  // namespace

// --- Program -------------------------------------------------------------------------------------------

Program::Program(const std::string& path, const std::vector<std::string>& args, const std::vector<std::string>& env,
                 const std::string& log)
    : pid_(Spawn(path, args, env, log)) {}

Program::~Program() { Stop(); }

bool Program::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  const pid_t r = ::waitpid(pid_, &status, WNOHANG);
  if (r == pid_) {
    status_ = status;
    pid_ = -1;
    return false;
  }
  return r == 0;
}

double Program::CpuSeconds() const {
  if (pid_ <= 0) return -1;
  std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return -1;
  // Fields after the command name (which may hold blanks) in parentheses: utime is the 14th
  // field of the line, stime the 15th.
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

int Program::WaitForExit(int timeoutMs) {
  XSession::WaitUntil([this] { return !Running(); }, timeoutMs);
  if (pid_ > 0) return -1;
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + (WIFSIGNALED(status_) ? WTERMSIG(status_) : 0);
}

int Program::Stop() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    if (WaitForExit(3000) < 0 && pid_ > 0) {
      ::kill(pid_, SIGKILL);
      int status = 0;
      ::waitpid(pid_, &status, 0);
      status_ = status;
      pid_ = -1;
    }
  }
  return status_;
}

// --- The fixture -----------------------------------------------------------------------------------------

namespace {

// The X server of the case that runs (cases of one process run one after another).
XSession* g_session = nullptr;

// Which program answers for the windows of a process, for WaitForIdle.
std::optional<XWindow> WindowOfProcess(const XSession& x, pid_t pid) {
  for (const XWindow& w : x.Stack())
    if (x.ProcessOf(w) == pid) return w;
  return std::nullopt;
}

}  // namespace

XSession& E2eTest::x() {
  // Only a case's code asks, while its session lives.
  if (!g_session) std::abort();
  return *g_session;
}

std::string DesktopName(const ::testing::TestParamInfo<Desktop>& info) {
  return info.param == Desktop::Openbox ? "Openbox" : "Bare";
}

std::string E2eTest::Sample() { return std::string(E2E_SAMPLES) + "/ethyl_acetate_fid.dx"; }

std::string E2eTest::SampleCopy(const std::string& name) const {
  const std::string to = ScratchDir() + "/" + name;
  std::error_code ec;
  fs::copy_file(Sample(), to, fs::copy_options::overwrite_existing, ec);
  return to;
}

void E2eTest::SetUp() {
  if (!XSession::Available()) GTEST_SKIP() << "no Xvfb here";
  session_ = std::make_unique<XSession>(screenWidth_, screenHeight_);
  g_session = session_.get();
  ASSERT_TRUE(x().Ok()) << "the virtual X server did not start";
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = SafeName(std::string(info->test_suite_name()) + "." + info->name());
  sandbox_ = std::string(E2E_WORK_DIR) + "/" + name;
  shots_ = std::string(E2E_SHOTS_DIR) + "/" + name;
  std::error_code ec;
  fs::remove_all(sandbox_, ec);
  fs::remove_all(shots_, ec);
  for (const char* sub : {"registry", "ini", "home", "config", "scratch", "tmp"}) fs::create_directories(sandbox_ + "/" + sub);
  fs::create_directories(shots_);
  env_ = {{"DISPLAY", x().DisplayName()},
          {"QT_QPA_PLATFORM", "xcb"},
          {"KEDRUS_REGISTRY_DIR", sandbox_ + "/registry"},
          {"KEDRUS_INI_DIR", sandbox_ + "/ini"},
          {"HOME", sandbox_ + "/home"},
          {"XDG_CONFIG_HOME", sandbox_ + "/config"},
          {"TMPDIR", sandbox_ + "/tmp"},
          {"LSAN_OPTIONS", ProgramLeakOptions()},
          {"KEDRUS_SCREENSHOT", ""}};
  // The real controls, registered as the set-up registers them.
  Program reg(E2E_REGSERVER, {"-s", E2E_NELVAR, E2E_KARVEL}, EnvironmentWith(env_), sandbox_ + "/regserver.log");
  ASSERT_EQ(reg.WaitForExit(30000), 0) << "regserver failed: " << sandbox_ << "/regserver.log";
  if (UnderWindowManager()) {
    StartWindowManager();
    if (HasFatalFailure()) return;
  }
  // The pointer starts in a corner, away from every window.
  x().Move(x().Width() - 1, x().Height() - 1);
}

void E2eTest::TearDown() {
  // What the screen showed when the case failed, beside its steps.
  if (HasFailure() && session_ && x().Ok()) StepNow("at the failure");
  if (program_) {
    // A program the case waited for ended as the case wanted; one that ended unseen did not.
    const bool crashed = program_->Pid() > 0 && !program_->Running();
    program_->Stop();
    program_.reset();
    EXPECT_FALSE(crashed && !HasFailure()) << "the program ended on its own; see " << sandbox_ << "/rodizora.log";
  }
  windowManager_.reset();
  g_session = nullptr;
  session_.reset();
  if (!shots_.empty() && HasFailure()) std::fprintf(stderr, "screenshots of the steps: %s\n", shots_.c_str());
}

void E2eTest::StartWindowManager() {
  // Debian's openbox with its shipped configuration (the sandbox's config folder has none).
  std::string path;
  for (const char* dir : {"/usr/bin", "/bin", "/usr/local/bin"})
    if (::access((std::string(dir) + "/openbox").c_str(), X_OK) == 0) {
      path = std::string(dir) + "/openbox";
      break;
    }
  ASSERT_FALSE(path.empty()) << "openbox is not installed (scripts/setup installs it)";
  // Its own home: what it keeps there is no part of the case's.
  const std::string home = sandbox_ + "/openbox";
  fs::create_directories(home);
  std::map<std::string, std::string> env = env_;
  env["HOME"] = env["XDG_CONFIG_HOME"] = env["XDG_CACHE_HOME"] = home;
  windowManager_ = std::make_unique<Program>(path, std::vector<std::string>{"--sm-disable"}, EnvironmentWith(env),
                                             sandbox_ + "/openbox.log");
  // It manages windows once it has named itself on the root window.
  ASSERT_TRUE(XSession::WaitUntil([&] { return x().WindowManager() == "Openbox" || !windowManager_->Running(); }, 20000) &&
              windowManager_->Running())
      << "openbox did not take over the display; see " << sandbox_ << "/openbox.log";
}

bool E2eTest::WaitForIdle(int timeoutMs) const {
  if (!program_ || program_->Pid() <= 0) return false;
  const pid_t pid = program_->Pid();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  const auto left = [&] {
    return static_cast<int>(std::max<long long>(
        0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count()));
  };
  // A quiet spell: no CPU tick (10 ms) used over a fifth of a second, after a ping and before the
  // next one (what the first ping's answer set going has run by then).
  return XSession::WaitUntil(
      [&] {
        const std::optional<XWindow> window = WindowOfProcess(x(), pid);
        if (!window || !x().Ping(*window, left())) return false;
        const double before = program_->CpuSeconds();
        XSession::Pause(200);
        const double after = program_->CpuSeconds();
        return before >= 0 && after - before < 0.005 && x().Ping(*window, left());
      },
      timeoutMs);
}

Program* E2eTest::StartProgram(const std::vector<std::string>& args, bool waitForMain) {
  program_.reset();
  program_ = std::make_unique<Program>(E2E_RODIZORA, args, EnvironmentWith(env_), sandbox_ + "/rodizora.log");
  if (program_->Pid() <= 0) return nullptr;
  if (waitForMain && !MainWindow()) {
    StepNow("no main window");
    return nullptr;
  }
  if (waitForMain) XSession::WaitUntil([this] { return !LogoWindow(); }, 10000);
  return program_.get();
}

std::optional<XWindow> E2eTest::SaveAsWorkspaceAndReopen(const std::string& name) {
  x().Key("ctrl+s");
  const auto save = x().WaitForWindow("Save");
  EXPECT_TRUE(save) << "Ctrl+S asked for no name";
  if (!save) return std::nullopt;
  // The dialog comes up with the keyboard in its name field.
  EXPECT_TRUE(WaitForIdle());
  Step("save dialog");
  x().Key("ctrl+a");
  x().Type(name);
  // The workspace is the first type (a page from a file offers the file's own first): Tab past
  // the Save button to the types, Home.
  x().Key("Tab");
  x().Key("Tab");
  x().Key("Home");
  x().Key("Return");
  const bool closed = x().WaitForNoWindow("Save");
  EXPECT_TRUE(closed) << "the save dialog stayed up";
  const std::string workspace = sandbox_ + "/home/" + name;
  const bool written = closed && XSession::WaitUntil([&] { return fs::exists(workspace + "/core"); }, 10000);
  EXPECT_TRUE(written) << "no workspace written";
  if (!written) return std::nullopt;
  Step("saved");
  if (!StartProgram({workspace})) return std::nullopt;
  return MainWindow();
}

std::string E2eTest::ChooseFromMenu(const XWindow& main, const std::string& popup, const std::string& item, MenuBy by) {
  // The menu bar as drawn, and the menus it can be: those of as many popups as it shows items.
  std::optional<MenuBarView> bar;
  std::vector<const MenuModel*> candidates;
  std::size_t place = 0;
  XSession::WaitUntil(
      [&] {
        candidates.clear();
        bar = MenuBarOf(x().Grab(main.box), main);
        if (!bar) return false;
        for (const MenuBarModel& known : KnownMenuBars()) {
          if (known.size() != bar->items.size()) continue;
          for (std::size_t i = 0; i < known.size(); ++i)
            if (known[i].title == popup) {
              place = i;
              candidates.push_back(&known[i]);
            }
        }
        return !candidates.empty();
      },
      10000);
  if (candidates.empty())
    return "no menu \"" + popup + "\" on a menu bar of " + std::to_string(bar ? bar->items.size() : 0) + " items";
  const std::vector<XWindow> before = x().Stack();
  if (by == MenuBy::Click) {
    const Box& title = bar->items[place];
    x().Click(title.CenterX(), title.CenterY());
  } else {
    x().Key(std::string("alt+") + candidates.front()->letter);
  }
  const std::optional<XWindow> menu = WaitForPopup(x(), before);
  if (!menu) return "the menu \"" + popup + "\" did not open";
  // Drawn once it shows a row for every entry of one of the menus it can be (the window menu
  // lists the document windows after its own).
  const MenuModel* shown = nullptr;
  std::vector<Box> rows;
  XSession::WaitUntil(
      [&] {
        rows = PopupRows(x().Grab(menu->box), menu->box);
        const MenuModel* longer = nullptr;
        for (const MenuModel* m : candidates) {
          if (m->Row(item) < 0) continue;
          if (rows.size() == m->entries.size()) shown = m;
          if (rows.size() > m->entries.size()) longer = m;
        }
        if (!shown) shown = longer;
        return shown != nullptr;
      },
      10000);
  Step(popup + " menu");
  if (!shown)
    return "the menu \"" + popup + "\" shows " + std::to_string(rows.size()) + " rows, none of its resources' with \"" +
           item + "\"";
  const Box& row = rows[static_cast<std::size_t>(shown->Row(item))];
  x().Click(row.x + row.w / 3, row.CenterY());
  if (!x().WaitForGone(*menu)) return "the menu \"" + popup + "\" stayed open after a click on \"" + item + "\"";
  return {};
}

bool E2eTest::ActivateSpectrum(const XWindow& main, int px, int py) {
  const std::size_t before = MenuBarItems(x().Grab(main.box), main);
  x().DoubleClick(px, py);
  // The merged menu bar shows while the activation still goes on (the bars, then the keyboard
  // to the control): a person starts typing once it is done, when the program is idle.
  return WaitForMenuBar(x(), main, [&](std::size_t items) { return items > before; }, 15000) && WaitForIdle();
}

std::optional<XWindow> E2eTest::StartActive(const std::vector<std::string>& args) {
  if (!StartProgram(args)) return std::nullopt;
  const std::optional<XWindow> main = MainWindow();
  if (!main) return std::nullopt;
  const Shot page = Step("page");
  const auto [cx, cy] = DarkCentre(page, ContentArea(page, *main));
  if (!ActivateSpectrum(*main, cx, cy)) return std::nullopt;
  Step("active");
  return main;
}

bool E2eTest::ClickConsole(const XWindow& main) {
  const Shot shot = x().Grab(main.box);
  const Box console = WidestField(shot, DockedBars(shot, main));
  if (console.w <= 0) return false;
  x().Click(console.CenterX(), console.CenterY());
  return WaitForIdle();
}

int E2eTest::WaitForProgramEnd(int timeoutMs) {
  if (!program_) return -1;
  const int code = program_->WaitForExit(timeoutMs);
  if (code >= 0) program_.reset();
  return code;
}

std::optional<XWindow> E2eTest::LogoWindow() const { return StartLogo(x()); }

std::optional<XWindow> E2eTest::MainWindow(int timeoutMs) const { return x().WaitForWindow("KEDRUS Rodizora", timeoutMs); }

void E2eTest::Keep(const std::string& name) {
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%02d-", ++steps_);
  last_.SavePng(shots_ + "/" + prefix + SafeName(name) + ".png");
}

Shot E2eTest::Step(const std::string& name) {
  last_ = x().GrabSettled(x().Screen());
  Keep(name);
  return last_;
}

Shot E2eTest::StepNow(const std::string& name) {
  last_ = x().Grab();
  Keep(name);
  return last_;
}

}  // namespace e2e
