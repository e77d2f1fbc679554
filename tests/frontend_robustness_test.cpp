// Bad input of every kind: over-long words, binary bytes, input that just stops,
// a long TARVELHOME, bad table sizes and signals. Never a crash, a hang or a lie.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "frontend_dialogue.h"
#include "support/live_program.h"

namespace {

// At the console each piece is a move; under the protocol the first is a word the
// engine does not know, and the rest of its line goes with it.
TEST(FrontendRobustness, LongWordIsCutIntoWordsOf255) {
  std::string dir = makeScratchDir();
  std::string word(10000, 'a');
  RunResult r = runTarvelInput(word + "\nquit\n", dir);
  EXPECT_EQ(r.exitCode, 0);
  std::string expected = "Blanc (1): ";
  std::vector<std::string> log;
  for (size_t at = 0; at < word.size(); at += 255) {
    std::string piece = word.substr(at, 255);
    expected += ("Illegal move (parsing): " + piece).substr(0, 255) + "\nBlanc (1): ";
    log.push_back(("entree: " + piece).substr(0, 255));
  }
  EXPECT_EQ(log.size(), 40u);
  EXPECT_EQ(dialogue(r.out), expected + "\n");
  expectLogInOrder(logLines(dir), log);

  r = runTarvelInput("xboard\n" + word + "\nping 1\nquit\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(xboardDialogue(r.out),
            "\n" + ("Error (unknown command): " + word).substr(0, 255) + "\npong 1\n\n");
}

TEST(FrontendRobustness, BinaryBytesAreWordsLikeAnyOther) {
  std::string bytes;
  for (int round = 0; round < 2; round++)
    for (int b = 0; b < 256; b++) bytes += char(b);
  RunResult r = runTarvelInput("xboard\n" + bytes + "\nping 9\nboard\nquit\n");
  EXPECT_EQ(r.exitCode, 0);
  std::string out = xboardDialogue(r.out);
  EXPECT_NE(out.find("pong 9\n" + boardText(INITIAL_PLACEMENT) + "\n\n"), std::string::npos);
}

TEST(FrontendRobustness, EndOfInputEndsTheProgram) {
  struct Case {
    const char* name;
    std::string input;
    std::string expected;
  } cases[] = {
      {"nothing at all", "", ""},
      {"after a move", "xboard\nforce\ne2e4\n", "\n\ne2e4\n"},
      {"without a newline", "xboard\nping 4", "\npong 4\n"},
      {"inside an argument", "xboard\ntime", "\n\n"},
      {"inside a level", "xboard\nlevel 40 5", "\n\n"},
      {"inside loadpos", "xboard\nloadpos", "\nEntrez le nom de fichier: Chargement pas reussi.\n"},
      {"inside a setboard", "xboard\nsetboard 8/8", "\nError (bad FEN): 8/8\n"},
      {"in edit mode", "xboard\nedit\nKe1", "\n\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunOptions options;
    options.input = c.input;
    options.timeoutSeconds = 20;
    RunResult r = runTarvel(options);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0);
    if (c.input.empty())
      EXPECT_EQ(dialogue(r.out), "Blanc (1): ");
    else
      EXPECT_EQ(xboardDialogue(r.out), c.expected);
  }
}

TEST(FrontendRobustness, NoLogFileWithoutAWord) {
  std::string dir = makeScratchDir();
  RunResult r = runTarvelInput("", dir);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(fileExists(dir + "/game.001"));
}

// A TARVELHOME far beyond 255 characters is used whole: the key file found there
// (too short, so the program must stop with code 1) proves the path was not cut.
TEST(FrontendRobustness, LongTarvelHomeIsUsedWhole) {
  std::string home = makeScratchDir();
  for (int level = 0; level < 5; level++) {
    home += "/" + std::string(200, char('a' + level));
    ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
  }
  ASSERT_GT(home.size(), 1000u);
  writeFile(home + "/bookc.bin", std::string(6143, 'k'));
  RunOptions options;
  options.input = "xboard\nping 1\nquit\n";
  options.env["TARVELHOME"] = home;
  EXPECT_EQ(runTarvel(options).exitCode, 1);

  options.env["TARVELHOME"] = home + "/missing/" + std::string(1000, 'z');
  RunResult r = runTarvel(options);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(xboardDialogue(r.out), "\npong 1\n\n");
}

// The key file found through TARVELHOME: absent, a directory or a named pipe (never
// waited on) gives generated keys, a short one ends the program with code 1 and no
// output, a longer one is read up to its 6144th byte (createbook then writes exactly
// those keys back).
TEST(FrontendRobustness, KeyFiles) {
  std::string keys;
  for (int i = 0; i < 6144; i++) keys += char(i * 7 + 3);
  struct Case {
    const char* name;
    std::string content;  // "dir" for a directory, "fifo" for a named pipe
    bool present;
    int exitCode;
    std::string keysWritten;  // expected bookc.bin after createbook, "" for any
  } cases[] = {
      {"absent", "", false, 0, ""},
      {"a directory", "dir", true, 0, ""},
      {"a named pipe", "fifo", true, 0, ""},
      {"one byte short", keys.substr(0, 6143), true, 1, ""},
      {"empty", "", true, 1, ""},
      {"longer than its keys", keys + "extra bytes", true, 0, keys},
  };
  for (const Case& c : cases) {
    std::string home = makeScratchDir(), work = makeScratchDir();
    if (c.present && c.content == "dir")
      ASSERT_EQ(mkdir((home + "/bookc.bin").c_str(), 0755), 0);
    else if (c.present && c.content == "fifo")
      ASSERT_EQ(mkfifo((home + "/bookc.bin").c_str(), 0644), 0);
    else if (c.present)
      writeFile(home + "/bookc.bin", c.content);
    writeFile(work + "/empty.pgn", "");
    RunOptions options;
    options.input = "xboard\ncreatebook empty.pgn\nquit\n";
    options.env["TARVELHOME"] = home;
    options.workDir = work;
    options.timeoutSeconds = 30;
    RunResult r = runTarvel(options);
    ASSERT_FALSE(r.timedOut) << c.name;
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
    if (c.exitCode == 1) {
      EXPECT_EQ(r.out, "") << c.name;
      continue;
    }
    std::string written = readFile(work + "/bookc.bin");
    EXPECT_EQ(written.size(), 6144u) << c.name;
    if (!c.keysWritten.empty()) {
      EXPECT_EQ(written, c.keysWritten) << c.name;
    }
  }
}

// book.bin found through TARVELHOME that is no book: refused at start-up with the
// missing book's message, and the engine plays on. A createbook book holds at most
// 2^21 records, and books up to 2^26 records (1 GiB) load.
TEST(FrontendRobustness, BookFilesThatAreNoBook) {
  const std::string NO_BOOK = "Could not open book file.\n";
  struct Case {
    const char* name;
    const char* kind;  // "dir", "fifo", or "sparse" of size bytes
    long long size;
    std::string err;
  } cases[] = {
      {"a directory", "dir", 0, NO_BOOK},
      {"a named pipe", "fifo", 0, NO_BOOK},
      {"one record beyond 2^26", "sparse", (16LL << 26) + 16, NO_BOOK},
      {"a terabyte", "sparse", 1LL << 40, NO_BOOK},
      {"three million records", "sparse", 16LL * 3000000, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string home = makeScratchDir(), book = home + "/book.bin";
    if (std::string(c.kind) == "dir") {
      ASSERT_EQ(mkdir(book.c_str(), 0755), 0);
    } else if (std::string(c.kind) == "fifo") {
      ASSERT_EQ(mkfifo(book.c_str(), 0644), 0);
    } else {
      int fd = open(book.c_str(), O_WRONLY | O_CREAT, 0644);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(ftruncate(fd, off_t(c.size)), 0);
      close(fd);
    }
    RunOptions options;
    options.input = "xboard\nping 1\nquit\n";
    options.env["TARVELHOME"] = home;
    options.timeoutSeconds = 30;
    RunResult r = runTarvel(options);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(xboardDialogue(r.out), "\npong 1\n\n");
  }
}

// A host may hand over its pipe with O_NONBLOCK set: a moment without input is no
// end of input; the engine waits for the next word.
TEST(FrontendRobustness, NonBlockingInputWaitsForTheNextWord) {
  LiveProgram program = startTarvel(makeScratchDir(), true);
  sendText(program, "xboard\nping 1\n");
  EXPECT_TRUE(waitForOutput(program, "pong 1\n", 20));
  usleep(300000);
  sendText(program, "force\ne2");
  usleep(300000);
  sendText(program, "e4\nping 2\n");
  EXPECT_TRUE(waitForOutput(program, "pong 2\n", 20));
  sendText(program, "quit\n");
  EXPECT_EQ(finishTarvel(program, 20), 0);
  EXPECT_EQ(xboardDialogue(program.received), "\npong 1\n\ne2e4\npong 2\n\n");
}

TEST(FrontendRobustness, TableSizeOption) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  } cases[] = {
      {{"-h"}, 1},
      {{"-h", "0"}, 1},
      {{"-h", "abc"}, 1},
      {{"-h", "-5"}, 1},
      {{"-h", "99999999999999999999999"}, 1},
      {{"-h", "16", "-h"}, 1},
      {{"-h", "16"}, 0},
      {{"-h", "4mb"}, 0},
      {{"-h", "8", "-h", "32"}, 0},
      {{"lone", "words"}, 0},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    RunOptions options;
    options.args = c.args;
    options.input = "xboard\nping 2\nquit\n";
    RunResult r = runTarvel(options);
    EXPECT_EQ(r.exitCode, c.exitCode);
    const std::string refusal = "\nMauvaise largeur de table.";
    if (c.exitCode == 1) {
      ASSERT_GE(r.out.size(), refusal.size());
      EXPECT_EQ(r.out.substr(r.out.size() - refusal.size()), refusal);
      EXPECT_EQ(r.out.find("pong"), std::string::npos);
    } else {
      EXPECT_EQ(xboardDialogue(r.out), "\npong 2\n\n");
    }
  }
}

// SIGINT and SIGTERM while the program waits for a word end nothing and lose nothing.
TEST(FrontendRobustness, SignalsDuringTheReadAreHarmless) {
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  std::string dir = makeScratchDir();
  pid_t child = fork();
  if (child == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[1]);
    close(out[0]);
    if (chdir(dir.c_str()) != 0) _exit(126);
    execl(TARVEL_BINARY, TARVEL_BINARY, (char*)nullptr);
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  auto send = [&](const std::string& text) {
    ASSERT_EQ(write(in[1], text.data(), text.size()), ssize_t(text.size()));
  };
  send("xboard\npi");
  usleep(200000);
  kill(child, SIGINT);
  usleep(100000);
  kill(child, SIGTERM);
  usleep(100000);
  send("ng 5\nquit\n");
  close(in[1]);
  std::string text;
  char buffer[4096];
  ssize_t got;
  while ((got = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, size_t(got));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(xboardDialogue(text), "\npong 5\n\n");
}

}  // namespace
