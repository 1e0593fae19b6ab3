// rumbex-bench-nothing: a program that only starts and ends, linked whole (static), the floor
// that a point call of rumbex-cli is measured against: whatever it takes is the system's cost
// of starting a process.
int main()
{
    return 0;
}
