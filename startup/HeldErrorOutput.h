#pragma once

// What libraries write straight to standard error while the platform starts, past Qt's messages
// (Xlib prints an X server's refusal as the server words it, terminal escape sequences and all),
// is held, then written out with every control character but line ends and tabs shown as "?";
// a program that ends with a line of its own drops it. POSIX only; elsewhere nothing is held.
namespace held_error_output {

// From here on, writes to standard error are held.
void hold();
// What was held is written out, made safe; standard error is as before.
void release();
// What was held is dropped and standard error is as before, at once: for a program about to end
// with its own line, also from another thread.
void drop();

} // namespace held_error_output
