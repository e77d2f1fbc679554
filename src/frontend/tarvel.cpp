// Placeholder until the start-up and main loop land.
int main() { return 0; }
