#pragma once
// The baker's sound verbs (see main.cpp for their command lines).
namespace bake {

// Runs verb on its arguments (argv[0] is the verb); 0 when done, 1 on a bad source, 2 on a bad
// command line. -1 when the verb is not a sound verb.
int RunSoundVerb(int argc, char** argv);

}  // namespace bake
