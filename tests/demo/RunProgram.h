/*
 * Starts a program as a child process, waits for it to end and returns its exit code with the text
 * of both streams. That text passes through two fixed file names in ADir, so runs sharing a
 * directory must follow one another.
 */
#pragma once
// Runs a program of the build with arguments, its output and errors going to files of a directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "ReadFile.h"
#include "TempDir.h"

extern char** environ;

namespace demotest {

struct TRun {
  int ExitCode = -1;
  std::string Out, Err;
};

inline TRun RunProgram(const char* AProgram, const loma::test::TTempDir& ADir, std::vector<std::string> AArgs) {
  AArgs.insert(AArgs.begin(), AProgram);
  // These pointers refer into the strings of AArgs, so AProgram is inserted before they are taken:
  // a later insertion could move the strings.
  std::vector<char*> Argv;
  for (std::string& A : AArgs) Argv.push_back(A.data());
  Argv.push_back(nullptr);
  const std::string Out = ADir.File("stdout.txt"), Err = ADir.File("stderr.txt");
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, 1, Out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&Actions, 2, Err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t Pid = 0;
  const int Spawned = posix_spawn(&Pid, Argv[0], &Actions, nullptr, Argv.data(), environ);
  posix_spawn_file_actions_destroy(&Actions);
  TRun R;
  if (Spawned != 0) {
    ADD_FAILURE() << "cannot start " << AProgram << ": " << Spawned;
    return R;
  }
  int Status = 0;
  waitpid(Pid, &Status, 0);
  // A child ended by a signal has no exit code and gives -1.
  R.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  R.Out = loma::test::ReadFile(Out);
  R.Err = loma::test::ReadFile(Err);
  return R;
}

}  // namespace demotest
