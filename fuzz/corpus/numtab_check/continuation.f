C     CONTINUATION LINES
      PROGRAM CONT
      GO TO
     1 (10,
     2  20)
     3  I
   10 CONTINUE
   20 IF (X)
     &30,30,30
   30 CONTINUE
   40&  X = 1
   1A CONTINUE
  000 CONTINUE
   30 CONTINUE
      GO TO 1234567
      end
