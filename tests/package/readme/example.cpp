// The region the fixture READMEs quote.
void Example()
{
    // [readme region]
    int a = 1;

    int b = a + 1;
    // [readme end]
}
