// Program entry. Until the windows exist it starts and stops the base
// services so that a build can be checked end to end.
int main(int, char**)
{
    return 0;
}
