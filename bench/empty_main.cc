// The start-up floor: a C++ program, linked like the real ones, that does
// nothing. What a run of tabvar costs beyond this is tabvar's own work.
int main() {
  return 0;
}
