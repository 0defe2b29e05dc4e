// A user whom permission bits bind, for tests of files the player may not read or write. The
// tests run as the administrator, whom those bits do not bind: the plain user is then nobody
// (user and group 65534), else the tests' own user.
#pragma once

#include <filesystem>
#include <functional>

// Whether the tests run as the administrator, so that the plain user is another one.
bool testsRunAsAdministrator();

// Makes the file or folder the plain user's own (it is already when that user is the tests' own).
void handToPlainUser(const std::filesystem::path& path);

// Lets any user pass through the folder to what lies in it (search permission for all).
void letEveryonePass(const std::filesystem::path& folder);

// Runs the body in a child process as the plain user and gives back what it returned (0 to 125);
// -1 when the child could not become that user, or ended otherwise (a throw, a crash).
int runAsPlainUser(const std::function<int()>& body);
