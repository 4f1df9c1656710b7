// The command line the game reads before Qt starts: what ends the program with which status and
// output, and that every Qt option it lets through is really taken by Qt.
#include "desktop/app/CommandLine.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace parzella;

namespace {

struct Run {
    int rc = -1; // -1: the game would start
    std::string out;
    std::string err;
};

std::string readAll(std::FILE* f) {
    std::rewind(f);
    std::string s;
    char buf[512];
    while (const size_t n = std::fread(buf, 1, sizeof buf, f)) s.append(buf, n);
    return s;
}

Run run(const QStringList& args) {
    std::vector<std::string> storage{"parzella"};
    for (const QString& a : args) storage.push_back(a.toStdString());
    std::vector<const char*> argv;
    for (const std::string& s : storage) argv.push_back(s.c_str());
    argv.push_back(nullptr);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Run r;
    if (const auto rc = commandLineExit(int(storage.size()), argv.data(), out, err)) r.rc = *rc;
    r.out = readAll(out);
    r.err = readAll(err);
    std::fclose(out);
    std::fclose(err);
    return r;
}

// A value Qt accepts for each option in this test's process without side effects that matter.
std::string sampleValue(std::string_view option, const std::string& platform) {
    if (option == "-platform") return platform;
    if (option == "-display") return std::getenv("DISPLAY") ? std::getenv("DISPLAY") : ":0";
    if (option == "-style") return "Fusion";
    if (option == "-qmljsdebugger") return "port:1";
    if (option == "-visual") return "0";
    if (option.ends_with("geometry")) return "300x200+10+10";
    return "parzella-test";
}

// Runs this program again as "qt-probe ARGS...": it makes a QApplication from ARGS and prints what
// Qt left on the command line. Returns that, or "(probe failed)".
std::string argumentsQtLeaves(const std::vector<std::string>& args) {
    std::vector<std::string> storage{"/proc/self/exe", "qt-probe"};
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "(probe failed)";
    self[n] = 0;
    char outPath[] = "/tmp/parzella-qt-probe.XXXXXX";
    const int outFd = ::mkstemp(outPath);
    if (outFd < 0) return "(probe failed)";
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    // Qt's complaints about the made-up values (no such plug-in, no such file) are not the point.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned == 0) ::waitpid(pid, &status, 0);
    std::FILE* out = ::fdopen(outFd, "r");
    std::string left = readAll(out);
    std::fclose(out);
    ::unlink(outPath);
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return "(probe failed)";
    return left;
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void exitsOrStarts_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("rc");
        QTest::addColumn<QString>("out"); // a line the output must hold ("" for none at all)
        QTest::addColumn<QString>("err");
        const QString usage = QStringLiteral("Usage: parzella [OPTION]...");
        const QString version = QStringLiteral("parzella " PARZELLA_TEST_VERSION "\n");
        QTest::newRow("nothing") << QStringList{} << -1 << "" << "";
        QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << "";
        QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << "";
        QTest::newRow("-v") << QStringList{"-v"} << 0 << version << "";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << version << "";
        QTest::newRow("Qt's options") << QStringList{"-platform", "xcb", "-style", "Fusion", "-reverse"} << -1 << ""
                                      << "";
        QTest::newRow("Qt's -- and = forms") << QStringList{"--platform", "wayland", "--style=Fusion", "-stylesheet=a.qss"}
                                             << -1 << "" << "";
        QTest::newRow("Qt's value looks like ours") << QStringList{"-qwindowtitle", "--help"} << -1 << "" << "";
        QTest::newRow("help after Qt's option") << QStringList{"-style", "Fusion", "--help"} << 0 << usage << "";
        QTest::newRow("first decides: help") << QStringList{"--help", "--bogus"} << 0 << usage << "";
        QTest::newRow("first decides: error") << QStringList{"--bogus", "--version"} << 2 << ""
                                              << "parzella: unknown option '--bogus'\n";
        QTest::newRow("single letter") << QStringList{"-x"} << 2 << "" << "unknown option '-x'";
        QTest::newRow("ours with a value") << QStringList{"--help=all"} << 2 << "" << "unknown option '--help=all'";
        QTest::newRow("= where Qt takes none") << QStringList{"-platform=xcb"} << 2 << ""
                                               << "unknown option '-platform=xcb'";
        QTest::newRow("flag with a value") << QStringList{"-reverse=1"} << 2 << "" << "unknown option '-reverse=1'";
        QTest::newRow("value missing") << QStringList{"-reverse", "-platform"} << 2 << ""
                                       << "option '-platform' needs a value";
        QTest::newRow("a file") << QStringList{"scores.txt"} << 2 << "" << "unexpected argument 'scores.txt'";
        QTest::newRow("a dash") << QStringList{"-"} << 2 << "" << "unexpected argument '-'";
        QTest::newRow("after --") << QStringList{"--", "--help"} << 2 << "" << "unexpected argument '--help'";
        QTest::newRow("just --") << QStringList{"--"} << -1 << "" << "";
    }
    void exitsOrStarts() {
        QFETCH(QStringList, args);
        QFETCH(int, rc);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Run r = run(args);
        QCOMPARE(r.rc, rc);
        if (out.isEmpty())
            QCOMPARE(QString::fromStdString(r.out), QString());
        else
            QVERIFY2(r.out.find(out.toStdString()) != std::string::npos, r.out.c_str());
        if (err.isEmpty()) {
            QCOMPARE(QString::fromStdString(r.err), QString());
        } else {
            QVERIFY2(r.err.find(err.toStdString()) != std::string::npos, r.err.c_str());
            QVERIFY2(r.err.find("Try 'parzella --help'") != std::string::npos, r.err.c_str());
        }
    }

    void helpNamesEveryOwnOption() {
        const std::string help = helpText();
        for (const char* o : {"-h, --help", "-v, --version", "-platform", "V2.conf"})
            QVERIFY2(help.find(o) != std::string::npos, o);
    }

    void unwritableOutputFails() {
        std::FILE* full = std::fopen("/dev/full", "w");
        if (!full) QSKIP("no /dev/full");
        std::FILE* err = std::tmpfile();
        const char* argv[] = {"parzella", "--version", nullptr};
        const auto rc = commandLineExit(2, argv, full, err);
        std::fclose(full);
        const std::string message = readAll(err);
        std::fclose(err);
        QCOMPARE(rc, std::optional<int>(1));
        QVERIFY2(message.find("could not write") != std::string::npos, message.c_str());
    }

    // Every option let through is one Qt takes off the command line, in every form the table allows:
    // a name Qt does not know would be accepted here and do nothing.
    void qtTakesEveryPassedOption() {
        const char* env = std::getenv("QT_QPA_PLATFORM");
        const std::string platform = env && *env ? env : "offscreen";
        // All at once, in three runs: "-name [value]", "--name [value]" and "-name=value".
        std::vector<std::string> single{"-platform", platform}, doubled{"--platform", platform}, equals;
        for (const QtOption& o : qtOptions()) {
            if (o.x11Only && platform != "xcb") continue;
            const std::string name(o.name), value = sampleValue(o.name, platform);
            if (o.takesEquals) equals.push_back(name + "=" + value);
            if (o.takesEquals && !o.takesValue) continue;
            single.push_back(name);
            doubled.push_back("-" + name);
            if (o.takesValue) {
                single.push_back(value);
                doubled.push_back(value);
            }
        }
        equals.insert(equals.begin(), {"-platform", platform});
        for (const auto& args : {single, doubled, equals}) {
            const std::string left = argumentsQtLeaves(args);
            QVERIFY2(left.empty(), ("Qt left: " + left).c_str());
        }
        if (platform != "xcb") qInfo("X11-only options not checked on %s", platform.c_str());
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "qt-probe") {
        int qtArgc = argc - 1;
        QApplication app(qtArgc, argv + 1);
        for (int i = 1; i < qtArgc; ++i) std::printf("%s ", argv[1 + i]);
        return 0;
    }
    CommandLineTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "CommandLineTest.moc"
