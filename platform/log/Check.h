// Checks for programmer errors: an invariant the code survives but that no caller should ever
// break (a transform made its own ancestor, a null component, a frame stepped from inside a
// frame). A failed check writes "check failed: <what> (<file>:<line>)" to the log and the caller
// skips the operation, so a child's game goes on; where the environment has CASITA_CHECKS=fatal
// (every test program runs so) it aborts at once instead, so the test that broke it fails there.
//
//   if (!CASITA_CHECK(parent != this, "a transform cannot be its own parent")) return;
#pragma once

namespace casita {

// Answers false after reporting (or aborts when checks are fatal).
bool CheckFailed(const char* what, const char* file, int line);
// Whether a failed check aborts: from CASITA_CHECKS=fatal unless a test has set it.
bool ChecksAreFatal();
void SetChecksFatal(bool fatal);
// Failed checks so far in this process (for the tests of the checks themselves).
int CheckFailures();

}  // namespace casita

#define CASITA_CHECK(cond, what) ((cond) ? true : ::casita::CheckFailed(what, __FILE__, __LINE__))
