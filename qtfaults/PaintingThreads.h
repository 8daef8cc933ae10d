#pragma once

// Has Qt paint on the painting thread alone, without its pool of threads (QtFaults.h): each pooled
// thread holds a stack and a memory arena for fills of a few hundred rows. Called before the
// application object is made, while the program is the only thread that reads its environment.
void paintWithoutThreadPool();
