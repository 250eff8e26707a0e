// Placeholder until the engine exists.
int main() { return 0; }
