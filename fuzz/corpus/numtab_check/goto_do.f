      PROGRAM LOOPS
      INTEGER K
      ASSIGN 30 TO K
      DO 10 I = 1, 10
      IF (I - 5) 10, 20, 20
   10 CONTINUE
   20 GO TO (30, 40) I
   30 GO TO K, (30, 40)
   40 DO 50, J = 1, 2
   50 CONTINUE
      END
