// A program that does nothing, linked statically: the least a start of a
// program in a terminal can cost, the peer of the whole-process start-up.
int main() { return 0; }
