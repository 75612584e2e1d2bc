#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

// Programs the benchmarks start and read: the benchmark program run again in
// a fresh process for one step, whose figures it prints, as the rows that
// measure a first click or a whole process's memory do, and the start-up
// programs.

// Runs program with argv and the environment env and gives what it wrote to
// its standard output, calling read with all of it so far as each piece
// arrives. False when it could not be started or did not end with 0.
inline bool runprogram(const char* program, char* const* argv, char* const* env, std::string& output,
                       const std::function<void(const std::string&)>& read = {})
{
    int out[2];
    if (pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, env);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    output.clear();
    char buffer[4096];
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<size_t>(got));
        if (read)
            read(output);
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// This program run again with the one argument arg.
inline bool rerun(const std::string& arg, char* const* env, std::string& output)
{
    std::string program = "/proc/self/exe";
    std::string argument = arg;
    char* argv[] = {program.data(), argument.data(), nullptr};
    return runprogram(program.c_str(), argv, env, output);
}
