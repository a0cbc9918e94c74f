// SDL's browser audio calls these page functions from its inline script, where the linker
// cannot see the calls, so they are linked in by name.
DEFAULT_LIBRARY_FUNCS_TO_INCLUDE.push("$autoResumeAudioContext", "$dynCall");
