#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

// The benchmark program run again in a fresh process for one step, whose
// figures it prints, as the rows that measure a first click or a whole
// process's memory do.

// Runs this program with the one argument arg and the environment env, and
// gives what it wrote to its standard output. False when it could not be
// started or did not end with 0.
inline bool rerun(const std::string& arg, char* const* env, std::string& output)
{
    std::string program = "/proc/self/exe";
    std::string argument = arg;
    char* argv[] = {program.data(), argument.data(), nullptr};
    int out[2];
    if (pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, env);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    output.clear();
    char buffer[256];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<size_t>(got));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
