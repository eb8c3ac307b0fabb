// Linked with one layer's whole library and only the layers below it: a call from that
// layer into a higher one has no definition here and fails the link.
int main() { return 0; }
